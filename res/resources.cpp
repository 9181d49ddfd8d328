#include "resources.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>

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

QImage loadPicture(QStringView type, QStringView name, const char *format)
{
    const int ratio = pictureRatio();
    QImage image = QImage::fromData(resourceData(type, pictureVariant(name, ratio)), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

QIcon loadPictureIcon(QStringView type, QStringView name, const char *format)
{
    QIcon icon(QPixmap::fromImage(QImage::fromData(resourceData(type, name), format)));
    if (pictureRatio() == 2) {
        QImage doubled = QImage::fromData(resourceData(type, pictureVariant(name, 2)), format);
        doubled.setDevicePixelRatio(2);
        icon.addPixmap(QPixmap::fromImage(doubled));
    }
    return icon;
}
