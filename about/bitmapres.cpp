/*
 * Loads embedded bitmaps and clears one colour of a picture to full transparency.
 */
#include "bitmapres.h"

#include "resources.h"

QImage LoadBitmapRes(QStringView name)
{
    return loadPicture(u"BITMAP", name, "BMP");
}

QPixmap transparentCopy(const QImage& bitmap, QRgb transparent)
{
    if (bitmap.isNull())
        return {};
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    // Opaque pixels carry alpha 255, so a colour given with a lower alpha would match none of
    // them.
    transparent |= 0xff000000;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap transparentPicture(const QImage& bitmap)
{
    if (bitmap.isNull())
        return {};
    // Image rows count from the top, so height() - 1 is the bottom one.
    return transparentCopy(bitmap, bitmap.pixel(0, bitmap.height() - 1));
}
