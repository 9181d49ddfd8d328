#include "savename.h"

#include <QDir>
#include <QSaveFile>

QString offeredSaveName(const QString& caption, bool sixBands)
{
    QString name = caption.left(32);
    if (sixBands && name.size() >= 2)
        name.chop(2);
    return QString::fromUtf16(PictureFolder) + u'/' + name;
}

QString writeBitmap(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && image.save(&file, "BMP") && file.commit();
    if (written)
        return {};
    return u"Cannot create file \"%1\". %2"_qs.arg(QDir::toNativeSeparators(path), file.errorString());
}
