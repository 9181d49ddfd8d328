#include "canvas.h"
#include "pictures.h"

#include <cmath>

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kFrame = qRgb(64, 64, 64);
constexpr QRgb kText = qRgb(112, 112, 112);

// An application window 21 x 20 with its top-left corner at (x, y).
void drawWindow(QImage &image, int x, int y)
{
    fillRect(image, QRect(x, y, 21, 20), kWhite);
    frameRect(image, QRect(x, y, 21, 20), kFrame);
    fillRect(image, QRect(x + 1, y + 1, 19, 4), qRgb(0, 0, 128));
    for (int b = 0; b < 3; ++b)
        fillRect(image, QRect(x + 11 + 3 * b, y + 2, 2, 2), qRgb(192, 192, 192));

    // a small landscape: sky, sun and a green hill
    const QRect picture(x + 2, y + 6, 7, 6);
    fillRect(image, picture, qRgb(128, 192, 255));
    fillRect(image, QRect(x + 6, y + 7, 2, 2), qRgb(255, 208, 0));
    for (int i = 0; i < 7; ++i) {
        const int hill = i < 4 ? 2 + i / 2 : 4 - (i - 4) / 2;
        fillRect(image, QRect(x + 2 + i, y + 12 - hill, 1, hill), qRgb(0, 150, 0));
    }

    for (int line = 0; line < 3; ++line)
        fillRect(image, QRect(x + 10, y + 7 + 2 * line, line == 2 ? 6 : 9, 1), kText);
    for (int line = 0; line < 3; ++line)
        fillRect(image, QRect(x + 2, y + 13 + 2 * line, line == 2 ? 11 : 17, 1), kText);
}

// A sheet of paper 18 x 24 with a folded corner and lines of text.
void drawSheet(QImage &image, int x, int y)
{
    constexpr int w = 18, h = 24, fold = 5;
    for (int row = 0; row < h; ++row) {
        const int cut = row < fold ? fold - row : 0;
        fillRect(image, QRect(x, y + row, w - cut, 1), kWhite);
        blend(image, x, y + row, qRgb(0, 0, 0));
        blend(image, x + w - 1 - cut, y + row, qRgb(0, 0, 0));
    }
    fillRect(image, QRect(x, y, w - fold, 1), qRgb(0, 0, 0));
    fillRect(image, QRect(x, y + h - 1, w, 1), qRgb(0, 0, 0));
    // the folded-down corner
    for (int i = 0; i <= fold; ++i) {
        fillRect(image, QRect(x + w - 1 - fold, y + i, fold - i + 1, 1), qRgb(0, 0, 0));
        if (i > 0 && i < fold)
            fillRect(image, QRect(x + w - fold, y + i, fold - i - 1, 1), qRgb(208, 208, 208));
    }
    static const int lengths[] = {9, 12, 10, 12, 7, 12, 11, 5};
    for (int line = 0; line < 8; ++line)
        fillRect(image, QRect(x + 3, y + 4 + 2 * line + (line > 0 ? 1 : 0), lengths[line], 1), kText);
}

} // namespace

QImage drawTwoWindows()
{
    QImage image = makeCanvas(32, 32, kWhite);
    drawWindow(image, 1, 1);
    drawWindow(image, 10, 11);
    return image;
}

QImage drawTwoPages()
{
    QImage image = makeCanvas(32, 32, kWhite);
    drawSheet(image, 2, 1);
    drawSheet(image, 12, 7);
    return image;
}

QImage drawDiskette()
{
    constexpr QRgb outline = qRgb(0, 0, 72);
    constexpr QRgb blue = qRgb(24, 64, 200);
    constexpr QRgb violet = qRgb(120, 56, 176);
    QImage image = makeCanvas(32, 32, kWhite);

    // the case, with its top-right corner cut off
    for (int row = 3; row <= 28; ++row) {
        const int cut = row < 7 ? 7 - row : 0;
        fillRect(image, QRect(3, row, 26 - cut, 1), blue);
        blend(image, 3, row, outline);
        blend(image, 28 - cut, row, outline);
    }
    fillRect(image, QRect(3, 3, 22, 1), outline);
    fillRect(image, QRect(3, 28, 26, 1), outline);
    for (int i = 0; i < 4; ++i)
        blend(image, 25 + i, 3 + i, outline);

    // the violet shutter with its slot
    fillRect(image, QRect(9, 4, 14, 8), violet);
    frameRect(image, QRect(9, 4, 14, 8), qRgb(72, 24, 112));
    fillRect(image, QRect(17, 5, 3, 6), qRgb(40, 8, 72));

    // the white label with two written lines
    fillRect(image, QRect(7, 15, 18, 13), kWhite);
    frameRect(image, QRect(7, 15, 18, 13), outline);
    fillRect(image, QRect(9, 19, 14, 1), qRgb(120, 120, 160));
    fillRect(image, QRect(9, 22, 10, 1), qRgb(120, 120, 160));
    return image;
}

QImage drawRedCross()
{
    QImage image = makeCanvas(32, 32, kWhite);
    const auto onCross = [](double x, double y, double dx) {
        x -= dx;
        y -= dx;
        if (x < 4.0 || x > 27.0 || y < 4.0 || y > 27.0)
            return false;
        return std::abs(x - y) < 3.2 || std::abs(x + y - 31.0) < 3.2;
    };
    const QRect all(0, 0, 32, 32);
    fillShape(image, all, qRgb(150, 150, 150), [&](double x, double y) { return onCross(x, y, 2.0); });
    fillShape(image, all, qRgb(150, 0, 0), [&](double x, double y) { return onCross(x, y, 0.0); });
    fillShape(image, all, qRgb(230, 20, 20), [&](double x, double y) {
        return onCross(x, y, 0.0) && (std::abs(x - y) < 2.0 || std::abs(x + y - 31.0) < 2.0);
    });
    return image;
}
