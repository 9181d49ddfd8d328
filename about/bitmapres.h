#pragma once

#include <QImage>
#include <QPixmap>
#include <QStringView>

// The embedded bitmap of this name (any letter case), in the variant drawn for the
// application's screens, or a null image when there is none.
QImage LoadBitmapRes(QStringView name);

// A copy of a two-colour bitmap that leaves its white pixels unpainted, so that only its
// black lines show on whatever lies beneath.
QPixmap transparentCopy(const QImage& bitmap);
