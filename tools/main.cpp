// Draws every picture the program embeds and writes them into the folder given on the command
// line. The output is the same byte for byte on every run, so the committed copies in
// res/pictures can be checked against a fresh run.

#include "pictures.h"
#include "writers.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <functional>

int main(int argc, char *argv[])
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

    // The host names are the build settings VARNEL_HAM_HOST and VARNEL_SEARCH_HOST.
    const QString hamHost = QStringLiteral(VARNEL_HAM_HOST);
    const QString searchHost = QStringLiteral(VARNEL_SEARCH_HOST);

    using Writer = std::function<bool(const QString &)>;
    const auto jpeg = [](QImage image) { return Writer([image](const QString &p) { return writeJpeg(image, p); }); };
    const auto bmp24 = [](QImage image) { return Writer([image](const QString &p) { return writeBmp24(image, p); }); };
    const auto bmp1 = [](QImage image) { return Writer([image](const QString &p) { return writeBmp1(image, p); }); };

    std::vector<std::pair<QString, Writer>> files;
    files.emplace_back(QStringLiteral("resist.jpg"), jpeg(drawResistor()));
    for (const Strip &strip : strips())
        files.emplace_back(QString::fromLatin1(strip.file), jpeg(drawStrip(strip)));
    files.emplace_back(QStringLiteral("image2.bmp"), bmp24(drawHamBadge(hamHost)));
    files.emplace_back(QStringLiteral("image3.bmp"), bmp24(drawSearchBadge(searchHost)));
    files.emplace_back(QStringLiteral("copyform.bmp"), bmp24(drawTwoWindows()));
    files.emplace_back(QStringLiteral("copyimage.bmp"), bmp24(drawTwoPages()));
    files.emplace_back(QStringLiteral("save.bmp"), bmp24(drawDiskette()));
    files.emplace_back(QStringLiteral("exit.bmp"), bmp24(drawRedCross()));
    files.emplace_back(QStringLiteral("face1.bmp"), bmp1(drawFace(true)));
    files.emplace_back(QStringLiteral("face2.bmp"), bmp1(drawFace(false)));
    const QImage heart = drawHeart();
    files.emplace_back(QStringLiteral("cur1.cur"), Writer([heart](const QString &p) { return writeCursor(heart, p); }));
    const QImage icon = drawIcon();
    files.emplace_back(QStringLiteral("varnel.png"), Writer([icon](const QString &p) { return writePng(icon, p); }));

    int failures = 0;
    for (const auto &[name, write] : files) {
        if (!write(out.filePath(name))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(name)));
            ++failures;
        }
    }
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
