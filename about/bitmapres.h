#pragma once

#include <QImage>
#include <QPixmap>
#include <QStringView>

// The embedded bitmap of this name (any letter case), in the variant drawn for the
// application's screens, or a null image when there is none.
QImage LoadBitmapRes(QStringView name);

// A copy of a bitmap that leaves its pixels of the colour `transparent` unpainted, so that what
// lies beneath shows there. Of a two-colour bitmap with the default, only its black lines show.
QPixmap transparentCopy(const QImage& bitmap, QRgb transparent = qRgb(255, 255, 255));

// A picture drawn transparent: the colour of its bottom-left pixel is the transparent colour.
QPixmap transparentPicture(const QImage& bitmap);
