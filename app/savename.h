#pragma once

#include <QImage>
#include <QString>

// The picture folder beside the executable, offered as the place for saved pictures.
inline constexpr char16_t PictureFolder[] = u"папка для картинок резисторов";

// The name offered when saving, relative to the program's folder: the picture folder and
// the nominal caption, cut to 32 characters; in six-band mode two more are cut, which
// drops the "/K" of "ppm/K".
QString offeredSaveName(const QString& caption, bool sixBands);

// Writes image as a Windows bitmap whatever the name's extension. The file is replaced
// only once the whole picture is written. Returns the error text, empty on success.
QString writeBitmap(const QImage& image, const QString& path);
