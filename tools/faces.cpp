#include "canvas.h"
#include "pictures.h"

#include <cmath>

namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

void black(QImage &image, int row, int firstColumn, int lastColumn)
{
    fillRect(image, QRect(firstColumn, row, lastColumn - firstColumn + 1, 1), kBlack);
}

// Outline of the filled ellipse over columns 1..30 and rows 5..30: its pixels that have a
// neighbour outside it.
void drawOutline(QImage &image)
{
    const auto inside = [](int x, int y) {
        const double dx = (x + 0.5 - 16.0) / 15.0;
        const double dy = (y + 0.5 - 18.0) / 13.0;
        return dx * dx + dy * dy <= 1.0;
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (inside(x, y)
                && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)))
                image.setPixel(x, y, kBlack);
}

void drawSmile(QImage &image)
{
    black(image, 22, 7, 10);
    black(image, 22, 21, 24);
    black(image, 23, 9, 11);
    black(image, 23, 20, 22);
    black(image, 24, 10, 12);
    black(image, 24, 19, 21);
    black(image, 25, 12, 13);
    black(image, 25, 18, 19);
    black(image, 26, 13, 18);
}

// A 5 x 5 eye with its corners cut and one white highlight pixel.
void drawOpenEye(QImage &image, int left)
{
    black(image, 11, left + 1, left + 3);
    black(image, 12, left, left + 4);
    black(image, 13, left, left + 4);
    black(image, 14, left, left + 4);
    black(image, 15, left + 1, left + 3);
    image.setPixel(left + 1, 12, kWhite);
}

} // namespace

QImage drawFace(bool eyesOpen)
{
    QImage image = makeCanvas(32, 32, kWhite);
    drawOutline(image);
    drawSmile(image);
    if (eyesOpen) {
        drawOpenEye(image, 8);
        drawOpenEye(image, 19);
    } else {
        black(image, 13, 7, 9);
        black(image, 13, 11, 13);
        black(image, 13, 18, 20);
        black(image, 13, 22, 24);
    }
    return image;
}

QImage drawHeart()
{
    // Two round lobes over columns 1..15 and 16..30 meeting a wedge whose tip is the two
    // pixels of row 28 at columns 15 and 16.
    const auto inside = [](int x, int y) {
        if (x < 0 || x > 31 || y < 0 || y > 31)
            return false;
        const double px = x + 0.5, py = y + 0.5;
        const double r = 7.5, cy = 7.5;
        const auto inLobe = [&](double cx) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; };
        if (inLobe(8.5) || inLobe(23.5))
            return true;
        if (py < cy || py > 29.0)
            return false;
        const double s = (28.5 - py) / (28.5 - cy); // 1 at the lobes' middle, 0 at the tip row
        const double halfWidth = 0.5 + 14.5 * s * (1.6 - 0.6 * s);
        return std::abs(px - 16.0) <= halfWidth;
    };

    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!inside(x, y))
                continue;
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            image.setPixel(x, y, edge ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 255));
        }
    }
    return image;
}
