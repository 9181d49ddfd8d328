// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

// The pictures embedded in the program: their lookup by type and name, and a loader for each kind.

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
QImage loadPicture(QStringView type, QStringView name, const char* format);

// An icon of the picture at its natural size and, where pictureRatio() is 2, drawn at twice
// that size as well; the icon gives each screen the one that fits.
QIcon loadPictureIcon(QStringView type, QStringView name, const char* format);

// Workaround: Qt 6.4's JPEG plugin decodes into a second, converted copy and is loaded with the
// image-format plugins at the first picture; this decodes straight into the pixmap's layout
// (13 decodes: 3.0 million instructions, bench/count.sh). Still needed while ./bench.sh's
// "picture set-up" and peak-memory rows rise with QImage::fromData(data, "JPEG") in its place.
// Decodes JPEG data held in memory into an opaque image (Format_RGB32 where the JPEG library
// can write it); a null image when the data does not decode.
QImage decodeJpeg(QByteArrayView data);

// Loads the embedded JPEG picture of this name (any letter case) into target, in the variant
// drawn for the application's screens (pictureRatio()). A missing or undecodable resource
// leaves target empty.
void loadJpegPicture(const QString& name, QPixmap& target);

// The embedded bitmap of this name (any letter case), in the variant drawn for the
// application's screens, or a null image when there is none.
QImage LoadBitmapRes(QStringView name);

// A menu glyph: the embedded bitmap of this name as an icon in both of its sizes. Read by name,
// not made from a path: an icon from a path would first ask the MIME database what the file is,
// which costs more than all the glyphs.
QIcon LoadGlyphRes(QStringView name);

// The embedded window icon of this name.
QIcon LoadIconRes(QStringView name);

// The embedded cursor of this name (any letter case) with the hot spot its file gives, or the
// ordinary arrow when there is no such cursor.
QCursor LoadCursorRes(QStringView name);

// A copy of a bitmap that leaves its pixels of the colour `transparent` unpainted, so that what
// lies beneath shows there. Of a two-colour bitmap with the default, only its black lines show.
QPixmap transparentCopy(const QImage& bitmap, QRgb transparent = qRgb(255, 255, 255));

// A picture drawn transparent: the colour of its bottom-left pixel is the transparent colour.
QPixmap transparentPicture(const QImage& bitmap);
