// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QtEndian>

namespace {

// A cursor file begins with a 6-byte directory header and a 16-byte entry for its first image;
// the entry's bytes 4..7 hold the hot spot, two little-endian 16-bit numbers.
constexpr qsizetype hotSpotOffset = 6 + 4;

} // namespace

QString resourcePath(QStringView type, QStringView name)
{
    // The resources are stored under upper-case names; callers ask in any case. The suffix of
    // a doubled picture keeps Qt's spelling, @2x.
    QString stored = name.toString().toUpper();
    const qsizetype n = stored.size();
    if (n >= 3 && stored[n - 3] == u'@' && stored[n - 2].isDigit() && stored[n - 1] == u'X')
        stored[n - 1] = u'x';
    return QStringLiteral(":/") + type.toString().toUpper() + u'/' + stored;
}

QByteArray resourceData(QStringView type, QStringView name)
{
    if (type.isEmpty() || name.isEmpty())
        return {};
    QFile file(resourcePath(type, name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

int pictureRatio()
{
    // Qt takes the @Nx file of N = the ratio rounded up; only N = 2 is drawn.
    return qGuiApp && qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
}

QString pictureVariant(QStringView name, int ratio)
{
    return ratio == 1 ? name.toString() : name.toString() + u'@' + QString::number(ratio) + u'x';
}

QImage loadPicture(QStringView type, QStringView name, const char* format)
{
    const int ratio = pictureRatio();
    QImage image = QImage::fromData(resourceData(type, pictureVariant(name, ratio)), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

QIcon loadPictureIcon(QStringView type, QStringView name, const char* format)
{
    QIcon icon(QPixmap::fromImage(QImage::fromData(resourceData(type, name), format)));
    if (pictureRatio() == 2) {
        QImage doubled = QImage::fromData(resourceData(type, pictureVariant(name, 2)), format);
        doubled.setDevicePixelRatio(2);
        icon.addPixmap(QPixmap::fromImage(doubled));
    }
    return icon;
}

void loadJpegPicture(const QString& name, QPixmap& target)
{
    const int ratio = pictureRatio();
    QImage image = decodeJpeg(resourceData(u"JPEG", pictureVariant(name, ratio)));
    image.setDevicePixelRatio(ratio);
    target = image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
}

QImage LoadBitmapRes(QStringView name) { return loadPicture(u"BITMAP", name, "BMP"); }

QIcon LoadGlyphRes(QStringView name) { return loadPictureIcon(u"BITMAP", name, "BMP"); }

QIcon LoadIconRes(QStringView name) { return loadPictureIcon(u"ICON", name, "PNG"); }

QCursor LoadCursorRes(QStringView name)
{
    const int ratio = pictureRatio();
    const QByteArray data = resourceData(u"CURSOR", pictureVariant(name, ratio));
    // The image reader gives the picture and its transparency but not the hot spot.
    QImage image = QImage::fromData(data, "ICO");
    if (image.isNull() || data.size() < hotSpotOffset + 4)
        return QCursor(Qt::ArrowCursor);
    image.setDevicePixelRatio(ratio);
    const auto* entry = reinterpret_cast<const uchar*>(data.constData()) + hotSpotOffset;
    const int hotX = qFromLittleEndian<quint16>(entry);
    const int hotY = qFromLittleEndian<quint16>(entry + 2);
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

QPixmap transparentCopy(const QImage& bitmap, QRgb transparent)
{
    if (bitmap.isNull())
        return {};
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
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
    return transparentCopy(bitmap, bitmap.pixel(0, bitmap.height() - 1));
}
