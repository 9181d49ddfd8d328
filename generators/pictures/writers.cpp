// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "writers.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <jpeglib.h>

namespace {

class LittleEndian {
public:
    void u8(unsigned v) { bytes.append(char(v & 0xff)); }
    void u16(unsigned v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(quint32 v)
    {
        u16(v & 0xffff);
        u16(v >> 16);
    }
    QByteArray bytes;
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

void infoHeader(LittleEndian& out, int width, int height, int bitCount, quint32 imageSize, int colours)
{
    out.u32(40);
    out.u32(quint32(width));
    out.u32(quint32(height));
    out.u16(1);
    out.u16(unsigned(bitCount));
    out.u32(0); // no compression
    out.u32(imageSize);
    out.u32(0); // no resolution stored
    out.u32(0);
    out.u32(quint32(colours));
    out.u32(0);
}

void blackWhitePalette(LittleEndian& out)
{
    out.u32(0x00000000);
    out.u32(0x00ffffff);
}

int monoStride(int width) { return (width + 31) / 32 * 4; }

// Rows bottom-up, one bit a pixel, most significant bit first, as a bitmap stores them.
QByteArray monoRows(int width, int height, auto bitAt)
{
    const int stride = monoStride(width);
    QByteArray rows(stride * height, '\0');
    for (int y = 0; y < height; ++y) {
        char* row = rows.data() + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x)
            if (bitAt(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    }
    return rows;
}

bool isWhite(QRgb p) { return (p & 0xffffff) == 0xffffff; }

} // namespace

bool writeJpeg(const QImage& image, const QString& path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);

    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo); // JFIF marker, YCbCr, baseline Huffman tables, accurate DCT
    jpeg_set_quality(&cinfo, 95, TRUE);
    for (int c = 0; c < 3; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.optimize_coding = FALSE;

    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    const QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return writeFile(path, bytes);
}

bool writeBmp24(const QImage& image, const QString& path)
{
    const int w = image.width();
    const int h = image.height();
    const int stride = (w * 3 + 3) / 4 * 4;
    const quint32 imageSize = quint32(stride * h);

    LittleEndian out;
    out.u16('B' | ('M' << 8));
    out.u32(14 + 40 + imageSize);
    out.u32(0);
    out.u32(14 + 40);
    infoHeader(out, w, h, 24, imageSize, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            out.u8(unsigned(qBlue(p)));
            out.u8(unsigned(qGreen(p)));
            out.u8(unsigned(qRed(p)));
        }
        for (int pad = w * 3; pad < stride; ++pad)
            out.u8(0);
    }
    return writeFile(path, out.bytes);
}

bool writeBmp1(const QImage& image, const QString& path)
{
    const int w = image.width();
    const int h = image.height();
    const QByteArray rows = monoRows(w, h, [&](int x, int y) { return isWhite(image.pixel(x, y)); });

    LittleEndian out;
    out.u16('B' | ('M' << 8));
    out.u32(quint32(14 + 40 + 8 + rows.size()));
    out.u32(0);
    out.u32(14 + 40 + 8);
    infoHeader(out, w, h, 1, quint32(rows.size()), 2);
    blackWhitePalette(out);
    out.bytes.append(rows);
    return writeFile(path, out.bytes);
}

bool writeCursor(const QImage& image, const QString& path)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    const auto opaque = [&](int x, int y) { return qAlpha(argb.pixel(x, y)) >= 128; };
    const QByteArray colour = monoRows(w, h, [&](int x, int y) { return opaque(x, y) && isWhite(argb.pixel(x, y)); });
    const QByteArray transparency = monoRows(w, h, [&](int x, int y) { return !opaque(x, y); });
    const quint32 imageSize = quint32(40 + 8 + colour.size() + transparency.size());

    LittleEndian out;
    out.u16(0); // reserved
    out.u16(2); // cursor
    out.u16(1); // one image
    out.u8(unsigned(w));
    out.u8(unsigned(h));
    out.u8(2); // colours
    out.u8(0);
    out.u16(0); // hot spot x
    out.u16(0); // hot spot y
    out.u32(imageSize);
    out.u32(6 + 16);
    // The height counts both masks, as in an icon resource.
    infoHeader(out, w, 2 * h, 1, quint32(colour.size() + transparency.size()), 2);
    blackWhitePalette(out);
    out.bytes.append(colour);
    out.bytes.append(transparency);
    return writeFile(path, out.bytes);
}

bool writePng(const QImage& image, const QString& path)
{
    QImage copy = image;
    // Qt writes a pHYs chunk from the image's resolution; a fixed value keeps the output fixed.
    copy.setDotsPerMeterX(3780);
    copy.setDotsPerMeterY(3780);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !copy.save(&file, "PNG", 0))
        return false;
    return file.commit();
}
