// SPDX-License-Identifier: GPL-3.0-or-later
#include "plaincopyedit.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

QMimeData* PlainCopyEdit::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(textCursor().selection().toPlainText());
    return data;
}
