// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturesavepath.h"

#include "systemsavedialog.h"

QString askPictureSavePath(QWidget* window, const QString& folder, const QString& name)
{
    return askSystemForSavePath(window, folder + u'/' + name);
}
