#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <vector>

class QPainter;
class QPaintDevice;
class QRectF;

// Draws a one-line caption that is a turn of another (its first characters moved to the back)
// without shaping it again: the text is shaped once, written twice, and each turn is the run of
// glyphs that starts at its first character, moved left by that character's offset. It draws what
// QPainter::drawText draws for a left-aligned, vertically centred line, pixel for pixel.
//
// Shaping is not quite local: a leading blank or bracket takes the script of the letter after it
// when it starts the caption, of the letter before it inside the pair, and kerning stops at a
// change of script. So each turn is shaped alone once, the first time it is drawn (by the caller),
// and is drawn from the pair from then on only if its glyphs and their places are the same.
class CaptionTurns {
public:
    // Draws caption in rect with the painter's pen and returns true; returns false, drawing
    // nothing, when the caller must draw it itself. The font is the caption's, the device the one
    // it is measured for (as QFont(font, device) resolves it).
    bool draw(QPainter& painter, const QRectF& rect, const QString& caption, const QFont& font,
        const QPaintDevice* device);

private:
    void shape(const QString& caption, const QFont& font, const QPaintDevice* device);
    bool shapesAlike(qsizetype first, const QString& caption) const;

    QString twice_; // the caption shaped, written twice
    QFont font_;
    int dpi_ = 0;
    QTextLayout layout_;
    enum class Turn : signed char { Unchecked, Alike, Unlike };
    std::vector<Turn> turns_; // by the turn's first character in the pair
};
