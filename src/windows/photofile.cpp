// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "photofile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMimeData>
#include <QUrl>

#include <cerrno>

#include "systemreason.h"

using namespace Qt::StringLiterals;

namespace {

// Enough for the largest photo decoded at 16 bits a channel (PNG): 8 bytes a pixel. Qt's own
// limit, 128 MB in 6.4, refuses such a photo.
constexpr int AllocationLimitMb = int(LargestPhotoPixels * 8 / (1024 * 1024)) + 16;

QString named(const QString& path) { return QFileInfo(path).fileName(); }

QString tooLarge(const QString& what, QSize size)
{
    const double megapixels = double(size.width()) * size.height() / 1e6;
    return u"%1 слишком велик: %2 × %3, это %4 Мпикс, а читаются снимки до 24 Мпикс."_s.arg(what)
        .arg(size.width())
        .arg(size.height())
        .arg(QLocale(QLocale::Russian).toString(megapixels, 'f', 1));
}

bool fits(QSize size) { return qint64(size.width()) * size.height() <= LargestPhotoPixels; }

// Opens the file and reads its header; a line when that refuses it.
QString openHeader(const QString& path, QFile& file, QImageReader& reader)
{
    const QString name = named(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return u"Не удалось открыть «%1»: %2."_s.arg(name, errno != 0 ? systemReason(errno) : file.errorString());
    reader.setDevice(&file);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(AllocationLimitMb);
    if (!reader.canRead())
        return u"«%1» — не снимок: откройте файл JPEG, PNG или BMP."_s.arg(name);
    // The size in the file's header, before any pixel is decoded.
    if (const QSize size = reader.size(); size.isValid() && !fits(size))
        return tooLarge(u"Снимок «%1»"_s.arg(name), size);
    return {};
}

} // namespace

QString checkPhoto(const QString& path)
{
    QFile file(path);
    QImageReader reader;
    return openHeader(path, file, reader);
}

LoadedPhoto loadPhoto(const QString& path)
{
    const QString name = named(path);
    QFile file(path);
    QImageReader reader;
    if (QString problem = openHeader(path, file, reader); !problem.isEmpty())
        return {{}, problem};
    QImage image = reader.read();
    if (image.isNull())
        return {{}, u"Снимок «%1» не читается: файл повреждён или обрезан."_s.arg(name)};
    if (!fits(image.size()))
        return {{}, tooLarge(u"Снимок «%1»"_s.arg(name), image.size())};
    return {std::move(image), {}};
}

LoadedPhoto acceptPhoto(const QImage& image)
{
    if (image.isNull())
        return {{}, u"Это не снимок."_s};
    if (!fits(image.size()))
        return {{}, tooLarge(u"Снимок"_s, image.size())};
    return {image, {}};
}

OfferedPhoto offeredPhoto(const QMimeData* data)
{
    if (!data)
        return {};
    QList<QUrl> urls = data->urls();
    // A file manager of GNOME's family copies files as "copy" or "cut" and their URLs, a line each.
    const QByteArray gnomeFiles = data->data(u"x-special/gnome-copied-files"_s);
    for (const QByteArray& line : gnomeFiles.split('\n'))
        if (line.startsWith("file:"))
            urls << QUrl::fromEncoded(line.trimmed());
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            return {url.toLocalFile(), {}};
    if (data->hasImage())
        return {{}, qvariant_cast<QImage>(data->imageData())};
    return {};
}
