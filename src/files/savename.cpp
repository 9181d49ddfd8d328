// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "savename.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>

#include "systemreason.h"

using namespace Qt::StringLiterals;

QString offeredFileName(const QString& caption, BandCount bands)
{
    QString name = caption.left(32);
    if (bands == BandCount::Six && name.size() >= 2)
        name.chop(2);
    return name;
}

#ifdef Q_OS_WIN
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace {

// Whether the user may make files in folder. Windows keeps that in the folder's access list,
// which Qt reads only when asked: otherwise a folder under Program Files counts as writable.
bool userMayWriteIn(const QFileInfo& folder)
{
#ifdef Q_OS_WIN
    ++qt_ntfs_permission_lookup;
    const bool writable = folder.isWritable();
    --qt_ntfs_permission_lookup;
    return writable;
#else
    return folder.isWritable();
#endif
}

} // namespace

QString pictureSaveFolder(const QString& programDir)
{
    const QFileInfo beside(programDir + QString::fromUtf16(PictureFolder));
    if (beside.isDir() && userMayWriteIn(beside))
        return beside.absoluteFilePath();
    const QFileInfo pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    if (!pictures.filePath().isEmpty() && pictures.isDir() && userMayWriteIn(pictures))
        return pictures.absoluteFilePath();
    return QDir::homePath();
}

namespace {

QString cannotCreate(const QString& path, const QString& reason)
{
    return u"Cannot create file \"%1\". %2"_s.arg(QDir::toNativeSeparators(path), reason);
}

// The reason for the call that just failed on file: errno where the call left one, Qt's words otherwise.
QString reasonFor(const QSaveFile& file, int error) { return error != 0 ? systemReason(error) : file.errorString(); }

} // namespace

QString writeBitmap(const QImage& image, const QString& path)
{
    // The whole file is made in memory first: its size is then known before anything on the
    // disk is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP"))
        return cannotCreate(path, u"Картинку нельзя записать как точечный рисунок"_s);

    // A file the user may write in a folder the user may not is rewritten in place, as no
    // temporary file can be made beside it: a disk that fills up half way would leave the
    // old picture cut and the new one unfinished. Such a rewrite is only begun where the
    // whole picture fits.
    const QFileInfo target(path);
    if (target.exists() && !userMayWriteIn(QFileInfo(target.absolutePath()))) {
        const QStorageInfo volume(target.absolutePath());
        if (volume.isValid() && volume.bytesAvailable() < bytes.size())
            return cannotCreate(path, systemReason(ENOSPC));
    }

    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    // Qt words a failed write as "Unknown error" at times; errno, read right after the call
    // that failed, holds the system's reason.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return cannotCreate(path, reasonFor(file, errno));
    errno = 0;
    // Work around QSaveFile::commit() in Qt 6.4 overlooking a write that fails when it flushes its
    // buffer (16 KiB, more than a small picture's bitmap): commit() put the empty or cut temporary
    // file in the picture's place and reported success. See that it is still needed by leaving out
    // the flush: tst_savename's small picture on a full disk then passes for saved.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = reasonFor(file, errno);
        file.cancelWriting();
        return cannotCreate(path, reason);
    }
    errno = 0;
    if (!file.commit())
        return cannotCreate(path, reasonFor(file, errno));
    return {};
}
