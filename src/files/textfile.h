// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A small text file the user names (a list of parts), read whole or written whole.
struct TextFileRead {
    QByteArray bytes;
    QString problem; // one plain Russian line when it could not be read; empty otherwise
};
TextFileRead readTextFile(const QString& path);

// Writes the bytes through a QSaveFile, so a failed write leaves the file as it was, on a full
// disk too. Returns one plain Russian line saying why it could not be written, or nothing.
QString writeTextFile(const QString& path, const QByteArray& bytes);
