#pragma once
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

// Path of the embedded resource of this type ("JPEG", "BITMAP", "CURSOR", "ICON") whatever the letter case of name:
// resourcePath(u"JPEG", u"silver") == ":/JPEG/SILVER". Does not check that it exists.
QString resourcePath(QStringView type, QStringView name);

// The resource's bytes, or an empty array when there is no such resource.
QByteArray resourceData(QStringView type, QStringView name);

// Every picture is also stored drawn at twice its size, as NAME@2x. This is the variant for the
// application's screens, as Qt picks one for an icon: 2 where a unit of the screen has more than
// one pixel (a scale factor above 1), else 1. The doubled pictures are not read at scale 1.
int pictureRatio();

// The name of the variant drawn at `ratio` times the natural size: name, or name@2x.
QString pictureVariant(QStringView name, int ratio);

// The picture of this type and name (any letter case) in the variant of pictureRatio(), decoded by
// Qt's reader of `format`, with its device pixel ratio set so it keeps its natural size on screen.
// A null image when there is no such picture.
QImage loadPicture(QStringView type, QStringView name, const char *format);

// An icon of the picture at its natural size and, where pictureRatio() is 2, drawn at twice
// that size as well; the icon gives each screen the one that fits.
QIcon loadPictureIcon(QStringView type, QStringView name, const char *format);
