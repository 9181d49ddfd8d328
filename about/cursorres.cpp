#include "cursorres.h"

#include <QImage>
#include <QPixmap>
#include <QtEndian>

#include "resources.h"

namespace {

// A cursor file begins with a 6-byte directory header and a 16-byte entry for its first image;
// the entry's bytes 4..7 hold the hot spot, two little-endian 16-bit numbers.
constexpr qsizetype hotSpotOffset = 6 + 4;

} // namespace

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
