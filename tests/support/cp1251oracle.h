// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An oracle of Windows-1251 for the tests that speak to the nominal library: the platform's own
// converter, independent of the program's table (src/vocabulary/cp1251.h): Qt's (ICU's) on
// Linux, the system's on Windows, where a Qt built without ICU converts no code page but UTF and
// Latin-1.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QStringDecoder>
#include <QStringEncoder>
#endif

// The text in Windows-1251, or nothing when a character of it has no place there.
inline std::optional<QByteArray> oracleToCp1251(const QString& text)
{
#ifdef Q_OS_WIN
    if (text.isEmpty())
        return QByteArray();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    BOOL lost = FALSE;
    const int size
        = WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), nullptr, 0, nullptr, &lost);
    QByteArray bytes(size, '\0');
    if (size == 0 || lost
        || WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(), size, nullptr, &lost)
            != size
        || lost)
        return std::nullopt;
    return bytes;
#else
    QStringEncoder encoder("windows-1251");
    QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        return std::nullopt;
    return bytes;
#endif
}

inline QString oracleFromCp1251(QByteArrayView bytes)
{
#ifdef Q_OS_WIN
    if (bytes.isEmpty())
        return {};
    const int size = MultiByteToWideChar(1251, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    QString text(size, QChar());
    MultiByteToWideChar(1251, 0, bytes.data(), int(bytes.size()), reinterpret_cast<wchar_t*>(text.data()), size);
    return text;
#else
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
#endif
}
