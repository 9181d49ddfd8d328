// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg's default error handler ends the process; this one jumps back to the decoder.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void onJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

void ignoreJpegMessage(j_common_ptr) { }

} // namespace

QImage decodeJpeg(QByteArrayView data)
{
    if (data.isEmpty())
        return {};

    jpeg_decompress_struct info {};
    JpegError error {};
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = onJpegError;
    error.mgr.output_message = ignoreJpegMessage;

    // Everything that must survive a longjmp lives outside this frame's locals that change after setjmp.
    QImage* volatile image = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        delete image;
        return {};
    }

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
#ifdef JCS_EXTENSIONS
    // Straight into the layout of QImage::Format_RGB32 (0xffRRGGBB in native order), which is
    // what a pixmap holds: no conversion, and no second copy of the picture, follows.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    constexpr QImage::Format format = QImage::Format_RGB32;
#else
    info.out_color_space = JCS_RGB;
    constexpr QImage::Format format = QImage::Format_RGB888;
#endif
    jpeg_start_decompress(&info);

    image = new QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), format);
    if (image->isNull())
        std::longjmp(error.jump, 1);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);

    QImage result = std::move(*image);
    delete image;
    return result;
}
