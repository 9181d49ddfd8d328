#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QPixmap>
#include <QString>

// Decodes JPEG data held in memory; a null image when the data does not decode.
QImage decodeJpeg(QByteArrayView data);

// Loads the embedded JPEG picture of this name (any letter case) into target, in the variant
// drawn for the application's screens (pictureRatio()). A missing or undecodable resource
// leaves target empty.
void LoadJpegRes(const QString& name, QPixmap& target);
