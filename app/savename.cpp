/*
 * Chooses the name and folder offered for a saved picture and writes the picture as a BMP file.
 */
#include "savename.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QString offeredFileName(const QString& caption, bool sixBands)
{
    QString name = caption.left(32);
    // The cut to 32 characters comes first: with six bands a 40-character caption gives 30.
    if (sixBands && name.size() >= 2)
        name.chop(2);
    return name;
}

QString pictureSaveFolder(const QString& appDir)
{
    const QFileInfo beside(appDir + QString::fromUtf16(PictureFolder));
    // A folder counts only if it already exists and is writable; otherwise the Pictures folder is
    // tried, then home.
    if (beside.isDir() && beside.isWritable())
        return beside.absoluteFilePath();
    const QFileInfo pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    if (!pictures.filePath().isEmpty() && pictures.isDir() && pictures.isWritable())
        return pictures.absoluteFilePath();
    return QDir::homePath();
}

QString writeBitmap(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    // The chain stops at the first failure, so commit() runs only after a complete write.
    const bool written = file.open(QIODevice::WriteOnly) && image.save(&file, "BMP") && file.commit();
    if (written)
        return {};
    return u"Cannot create file \"%1\". %2"_s.arg(QDir::toNativeSeparators(path), file.errorString());
}
