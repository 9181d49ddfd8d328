// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturesavepath.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

QFileDialog* makeSaveDialog(QWidget* window)
{
    auto* dialog = new QFileDialog(window);
    dialog->setObjectName(u"saveDialog"_s);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(u"Bitmaps (*.bmp)"_s);
    dialog->setDefaultSuffix(u"bmp"_s);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog on every desktop: a desktop's dialog (GTK's under GNOME) speaks its own
    // language, drops the offered name's trailing blank, cannot be given an empty name, and
    // records each save in the user's home.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

} // namespace

QString askPictureSavePath(QWidget* window, const QString& folder, const QString& name)
{
    // The dialog is made for this save only (building it costs more start-up time and memory than
    // the rest of the window, and most runs never save) and deleted before the bitmap is written.
    // Its file-name field's completion list is a window of its own, which Qt 6.4 leaves open after
    // the dialog closes; and when the folder typed into the field is read only after the dialog has
    // closed (a busy machine), the list opens again over the main window as the new bitmap appears
    // there. Deleted, the dialog takes the list.
    QPointer<QFileDialog> dialog = makeSaveDialog(window);
    const auto deleteDialog = qScopeGuard([&dialog] { delete dialog; });
    if (name.isEmpty()) {
        // The folder alone: the dialog opens there with nothing in its file-name field.
        dialog->setDirectory(folder);
        if (auto* edit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s))
            edit->clear();
    } else {
        dialog->selectFile(folder + u'/' + name);
    }
    if (dialog->exec() != QDialog::Accepted || !dialog)
        return {};
    const QStringList chosen = dialog->selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}
