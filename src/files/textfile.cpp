// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

#include "systemreason.h"

using namespace Qt::StringLiterals;

namespace {

// A list of parts is a few kilobytes; anything much larger is not one.
constexpr qint64 LargestList = 4 * 1024 * 1024;

QString named(const QString& path) { return QFileInfo(path).fileName(); }

// Qt's own words are English and at times "Unknown error"; errno, read right after the failed
// call, gives the system's reason in the program's language.
QString reasonFor(const QFileDevice& file, int error) { return error != 0 ? systemReason(error) : file.errorString(); }

} // namespace

TextFileRead readTextFile(const QString& path)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return {{}, u"Не удалось открыть «%1»: %2."_s.arg(named(path), reasonFor(file, errno))};
    if (file.size() > LargestList)
        return {{}, u"«%1» не похож на список деталей: в нём больше 4 МБ."_s.arg(named(path))};
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, u"Не удалось прочитать «%1»: %2."_s.arg(named(path), reasonFor(file, errno))};
    return {bytes, {}};
}

QString writeTextFile(const QString& path, const QByteArray& bytes)
{
    const auto cannot
        = [&](const QString& reason) { return u"Не удалось сохранить «%1»: %2."_s.arg(named(path), reason); };
    // A file the user may write in a folder the user may not write is rewritten in place, as no
    // temporary file can be made beside it: a disk that filled up half way would leave the old
    // list cut. Neither that nor a temporary file is begun where the whole list does not fit.
    const QStorageInfo volume(QFileInfo(path).absolutePath());
    if (volume.isValid() && volume.bytesAvailable() < bytes.size())
        return cannot(systemReason(ENOSPC));

    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return cannot(reasonFor(file, errno));
    errno = 0;
    // Work around QSaveFile::commit() in Qt 6.4 overlooking a write that fails when it flushes its
    // buffer (16 KiB, more than most lists): commit() put the empty or cut temporary file in the
    // list's place and reported success. See that it is still needed by leaving out the flush:
    // tst_composer's write failing half way then passes for saved.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = reasonFor(file, errno);
        file.cancelWriting();
        return cannot(reason);
    }
    errno = 0;
    if (!file.commit())
        return cannot(reasonFor(file, errno));
    return {};
}
