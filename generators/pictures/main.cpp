// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture the program embeds and writes them into the folder given on the command
// line. The output is the same byte for byte on every run, so the committed copies in
// src/resources/pictures can be checked against a fresh run.

#include "pictures.h"
#include "varnel_settings.h"
#include "writers.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out-dir>\n", argv[0]);
        return 2;
    }
    // libjpeg-turbo picks its SIMD code by processor; the plain C code gives the same bytes
    // on every machine.
    setenv("JSIMD_FORCENONE", "1", 1);

    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // The badges carry the host names of the build's settings.
    const QString hamHost = QString::fromUtf16(VarnelHamHost);
    const QString searchHost = QString::fromUtf16(VarnelSearchHost);

    using Writer = std::function<bool(const QString&)>;
    const auto jpeg = [](QImage image) { return Writer([image](const QString& p) { return writeJpeg(image, p); }); };
    const auto bmp24 = [](QImage image) { return Writer([image](const QString& p) { return writeBmp24(image, p); }); };
    const auto bmp1 = [](QImage image) { return Writer([image](const QString& p) { return writeBmp1(image, p); }); };

    // Each picture at its natural size as name.ext and at twice that size as name@2x.ext, the
    // name under which Qt looks for the variant of a screen with twice the pixels.
    std::vector<std::pair<QString, Writer>> files;
    for (const int scale : {1, 2}) {
        const auto file = [scale](const QString& name) {
            if (scale == 1)
                return name;
            const qsizetype dot = name.lastIndexOf(u'.');
            return name.left(dot) + QStringLiteral("@%1x").arg(scale) + name.mid(dot);
        };
        files.emplace_back(file(QStringLiteral("resist.jpg")), jpeg(drawResistor(scale)));
        for (const Strip& strip : strips())
            files.emplace_back(file(stripFile(strip)), jpeg(drawStrip(strip, scale)));
        files.emplace_back(file(QStringLiteral("radioportal.bmp")), bmp24(drawHamBadge(hamHost, scale)));
        files.emplace_back(file(QStringLiteral("searchengine.bmp")), bmp24(drawSearchBadge(searchHost, scale)));
        files.emplace_back(file(QStringLiteral("copyform.bmp")), bmp24(drawTwoWindows(scale)));
        files.emplace_back(file(QStringLiteral("copyimage.bmp")), bmp24(drawTwoPages(scale)));
        files.emplace_back(file(QStringLiteral("save.bmp")), bmp24(drawDiskette(scale)));
        files.emplace_back(file(QStringLiteral("exit.bmp")), bmp24(drawRedCross(scale)));
        files.emplace_back(file(QStringLiteral("openeyes.bmp")), bmp1(drawFace(true, scale)));
        files.emplace_back(file(QStringLiteral("closedeyes.bmp")), bmp1(drawFace(false, scale)));
        const QImage heart = drawHeart(scale);
        files.emplace_back(
            file(QStringLiteral("heart.cur")), Writer([heart](const QString& p) { return writeCursor(heart, p); }));
        const QImage icon = drawIcon(scale);
        files.emplace_back(
            file(QStringLiteral("varnel.png")), Writer([icon](const QString& p) { return writePng(icon, p); }));
    }

    int failures = 0;
    for (const auto& [name, write] : files) {
        if (!write(out.filePath(name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(name)));
            ++failures;
        }
    }
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
