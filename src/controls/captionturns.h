// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

#include <vector>

class QGlyphRun;
class QPainter;
class QPaintDevice;
class QRectF;

// Workaround: Qt 6.4's QLabel shapes and lays out its whole text again on every setText, and the
// notice turns every 200 ms: about 490 thousand instructions a turn against 200 thousand here
// (bench/README.md). Still needed while ./bench.sh's "CPU at rest" rows, with HyperlinkLabel
// drawing by QLabel::paintEvent alone, rise above the figures recorded there.
//
// Draws a one-line caption that is a turn of another (its first characters moved to the back)
// without shaping it again: the text is shaped once, written twice, and each turn is the run of
// glyphs that starts at its first character, moved left by that character's offset. It draws what
// QPainter::drawText draws for a left-aligned, vertically centred line, pixel for pixel.
//
// Shaping is not quite local: a leading blank or bracket takes the script of the letter after it
// when it starts the caption, of the letter before it inside the pair, and kerning stops at a
// change of script. So each turn is shaped alone the first time it is drawn, and is drawn from the
// pair from then on only if its glyphs and their places are the same.
class CaptionTurns {
public:
    // Draws caption in rect with the painter's pen and returns true; returns false, drawing
    // nothing, when the caller must draw it itself. The font is the caption's, the device the one
    // it is measured for (as QFont(font, device) resolves it).
    bool draw(
        QPainter& painter, const QRectF& rect, const QString& caption, const QFont& font, const QPaintDevice* device);

private:
    // What is known of the turn that starts at a character of the caption.
    struct Turn {
        enum { Unchecked, Alike, Unlike } state = Unchecked;
        qsizetype firstGlyph = 0; // in the pair
        qsizetype glyphs = 0;
        qreal offset = 0; // of its first character in the pair
        qreal width = 0;  // its advance, trailing blanks included
    };

    void shape(const QString& caption, const QFont& font, const QPaintDevice* device);
    Turn check(const QString& caption, qsizetype first, QGlyphRun& own) const;
    void paint(QPainter& painter, const QRectF& rect, const QGlyphRun& run, qreal width) const;

    QString twice_; // the caption shaped, written twice
    QFont font_;    // as asked for, and as resolved for the device
    QFont resolved_;
    int dpi_ = 0;
    QTextLayout pair_;
    // The pair's glyphs when they come from one font; else no turn is drawn here.
    QRawFont raw_;
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
    qreal ascent_ = 0;
    qreal descent_ = 0;
    std::vector<Turn> turns_; // by the turn's first character
};
