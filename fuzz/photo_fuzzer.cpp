// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of photos, fed any picture Qt decodes from the fuzzer's bytes (JPEG, PNG, BMP and
// the other formats Qt reads, as QImage::fromData does; a picture of more than MaxPixels is left
// out by the size in its header, so that an input reads in a fraction of a second: the large
// photos are tst_photoreader's). A picture is read as it is, or along a line and with band
// colours fixed, as the last bytes of the input tell (the decoders stop before them; one reading
// of an input, as some take a second or two under the sanitizers):
//
//   ... picture ... | x1 y1 x2 y2: four 16-bit little-endian numbers, each a fraction of the
//                   |   picture's side from -0.5 to 1.5, so that the line may leave the picture,
//                   |   be a point or cross it anywhere
//                   | a mode byte: below 128 the picture is read as it is, the rest of these
//                   |   bytes unused; from 128 on, along the line, and its value modulo 8 is
//                   |   how many bands are given, 0 to 7
//                   | seven bytes, the first that many a band in reading order: 0 leaves the
//                   |   band free, any other value v fixes it to the colour of slot 1 + (v - 1) % 12
//
// Invariants: nothing crashes, hangs or reads out of bounds; a photo is read or refused with a
// reason, never both; at most three readings, of distinct values, likeliest first, each a
// positive value whose band slots are colours within the band count and 0 beyond; the bands
// marked have their colours' chances from 0 to 1, likeliest first; marks and axis are finite.

#include "photoreader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QtGlobal>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// 64 K pixels: a picture of up to 640 pixels a side is read at its own size, a long thin one
// (up to 65536 × 1) through both of the reader's scalings.
constexpr qint64 MaxPixels = 1 << 16;
constexpr std::size_t Fixable = 7;
constexpr std::size_t Trailer = 8 + 1 + Fixable;

[[noreturn]] void fail(const char* what, const QImage& image, const photo::Request& request)
{
    std::fprintf(stderr, "invariant broken: %s; picture %d x %d format %d", what, image.width(), image.height(),
        static_cast<int>(image.format()));
    if (request.axis)
        std::fprintf(stderr, ", axis (%g, %g)-(%g, %g)", request.axis->x1(), request.axis->y1(), request.axis->x2(),
            request.axis->y2());
    std::fprintf(stderr, ", %zu bands fixed\n", request.fixed.size());
    std::abort();
}

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

void check(const photo::Result& result, const photo::Request& request)
{
    const QImage& image = request.image;
    if (result.readings.empty() == result.refusal.isEmpty())
        fail("a reading with a refusal, or neither", image, request);
    if (result.readings.size() > 3)
        fail("more than three readings", image, request);
    if (!result.readings.empty() && !result.found)
        fail("a reading of a photo where nothing was found", image, request);
    for (std::size_t i = 0; i < result.readings.size(); ++i) {
        const photo::Reading& r = result.readings[i];
        if (!(r.ohms > 0) || !std::isfinite(r.ohms) || !std::isfinite(r.score))
            fail("a reading whose value or score is not a positive number", image, request);
        if (i > 0 && (r.score > result.readings[i - 1].score || r.ohms == result.readings[i - 1].ohms))
            fail("readings out of order or of the same value", image, request);
        for (std::size_t b = 0; b < r.bandSlots.size(); ++b) {
            const bool inCount = static_cast<int>(b) < bandsIn(r.bands);
            if (inCount ? r.bandSlots[b] < 1 || r.bandSlots[b] > 12 : r.bandSlots[b] != 0)
                fail("a band slot that is no colour, or one beyond the band count", image, request);
        }
    }
    if (result.found && (!finite(result.axis.p1()) || !finite(result.axis.p2())))
        fail("an axis off the plane", image, request);
    for (const photo::BandMark& mark : result.bands) {
        if (!finite(mark.centre) || !std::isfinite(mark.halfWidth) || mark.halfWidth < 0)
            fail("a band marked off the plane", image, request);
        for (std::size_t k = 0; k < mark.likely.size(); ++k) {
            const auto& l = mark.likely[k];
            if (l.slot < 1 || l.slot > 12 || !(l.chance >= 0 && l.chance <= 1))
                fail("a band's colour that is none, or its chance out of 0 to 1", image, request);
            if (k > 0 && l.chance > mark.likely[k - 1].chance)
                fail("a band's colours out of order", image, request);
        }
    }
}

QImage decoded(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(16); // megabytes: well above MaxPixels at 8 bytes a pixel
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > MaxPixels)
        return {};
    QImage image = reader.read();
    // A header may tell one size and the data another.
    if (qint64(image.width()) * image.height() > MaxPixels)
        return {};
    return image;
}

double coordinate(const std::uint8_t* at, int side)
{
    const int raw = at[0] | at[1] << 8; // 0 to 65535
    return (raw / 32768.0 - 0.5) * side;
}

} // namespace

// The decoders' complaints of broken files, a line or more each input, are left unsaid.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    photo::Request request;
    request.image = decoded(bytes);
    if (request.image.isNull())
        return 0;
    const std::uint8_t* tail = size >= Trailer ? data + size - Trailer : nullptr;
    if (!tail || tail[8] < 128) {
        check(photo::readPhoto(request), request);
        return 0;
    }
    const int w = request.image.width(), h = request.image.height();
    request.axis
        = QLineF(coordinate(tail, w), coordinate(tail + 2, h), coordinate(tail + 4, w), coordinate(tail + 6, h));
    const std::size_t given = tail[8] % (Fixable + 1);
    for (std::size_t i = 0; i < given; ++i) {
        const std::uint8_t v = tail[9 + i];
        request.fixed.push_back(v == 0 ? std::nullopt : std::optional<int>(1 + (v - 1) % 12));
    }
    check(photo::readPhoto(request), request);
    return 0;
}
