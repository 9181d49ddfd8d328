// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "notice.h"

#include "varnel_settings.h"

using namespace Qt::StringLiterals;

QString noticeText()
{
    // "Oбращаться:" starts with the Latin capital O (0x4F), not the Cyrillic one.
    const QString contact = QChar(u'O') + u"бращаться:"_s;
    return u"Место для вашей рекламы (ссылки)."_s + QString(11, u' ') + contact + u' '
        + QString::fromUtf16(VarnelContactEmail) + QString(30, u' ');
}

QString turnNotice(const QString& caption)
{
    constexpr int limit = 255;
    if (caption.isEmpty())
        return caption;
    return (caption.mid(1).left(limit) + caption.front()).left(limit);
}
