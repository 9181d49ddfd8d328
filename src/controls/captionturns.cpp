// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionturns.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// As drawText lays out a line that does not wrap: trailing blanks count, nothing breaks.
QTextLine layOutLine(QTextLayout& layout)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return line;
}

} // namespace

void CaptionTurns::shape(const QString& caption, const QFont& font, const QPaintDevice* device)
{
    twice_ = caption + caption;
    font_ = font;
    resolved_ = device ? QFont(font, device) : font;
    dpi_ = device ? device->logicalDpiY() : 0;
    turns_.assign(std::size_t(caption.size()), Turn {});
    raw_ = QRawFont();
    glyphs_.clear();
    positions_.clear();
    pair_.setText(twice_);
    pair_.setFont(resolved_);
    const QTextLine line = layOutLine(pair_);
    const QList<QGlyphRun> runs = pair_.glyphRuns();
    // Lines other than the underline are left to drawText.
    if (runs.size() != 1 || resolved_.strikeOut() || resolved_.overline())
        return;
    raw_ = runs.first().rawFont();
    glyphs_ = runs.first().glyphIndexes();
    positions_ = runs.first().positions();
    ascent_ = line.ascent();
    descent_ = line.descent();
}

CaptionTurns::Turn CaptionTurns::check(const QString& caption, qsizetype first, QGlyphRun& own) const
{
    Turn turn;
    turn.state = Turn::Unlike;
    if (!raw_.isValid())
        return turn;
    QTextLayout alone(caption, resolved_);
    const QTextLine line = layOutLine(alone);
    const QList<QGlyphRun> runs = alone.glyphRuns();
    if (runs.size() != 1 || runs.first().rawFont() != raw_ || line.ascent() != ascent_ || line.descent() != descent_)
        return turn;
    // Drawn from its own glyphs this time whatever the pair holds; the underline is drawn apart.
    own = runs.first();
    own.setUnderline(false);
    turn.width = line.cursorToX(int(caption.size()));
    // In the pair, the turn's glyphs start with the first one placed at its first character.
    const QTextLine inPair = pair_.lineAt(0);
    turn.offset = inPair.cursorToX(int(first));
    if (inPair.cursorToX(int(first + caption.size())) - turn.offset != turn.width)
        return turn;
    const auto start = std::lower_bound(positions_.cbegin(), positions_.cend(), turn.offset,
        [](const QPointF& position, qreal x) { return position.x() < x; });
    turn.firstGlyph = start - positions_.cbegin();
    turn.glyphs = own.glyphIndexes().size();
    if (turn.firstGlyph + turn.glyphs > glyphs_.size()
        || glyphs_.mid(turn.firstGlyph, turn.glyphs) != own.glyphIndexes())
        return turn;
    const QList<QPointF> ownPositions = own.positions();
    for (qsizetype i = 0; i < turn.glyphs; ++i) {
        if (positions_[turn.firstGlyph + i] - QPointF(turn.offset, 0) != ownPositions[i])
            return turn;
    }
    turn.state = Turn::Alike;
    return turn;
}

bool CaptionTurns::draw(
    QPainter& painter, const QRectF& rect, const QString& caption, const QFont& font, const QPaintDevice* device)
{
    if (caption.isEmpty())
        return false;
    const int dpi = device ? device->logicalDpiY() : 0;
    qsizetype first
        = twice_.size() == 2 * caption.size() && font == font_ && dpi == dpi_ ? twice_.indexOf(caption) : -1;
    if (first < 0) {
        shape(caption, font, device);
        first = 0;
    }
    Turn& turn = turns_[std::size_t(first)];
    if (turn.state == Turn::Unchecked) {
        // The first time round, the turn is shaped alone, drawn from that and compared.
        QGlyphRun own;
        turn = check(caption, first, own);
        if (own.isEmpty())
            return false;
        paint(painter, rect, own, turn.width);
        return true;
    }
    if (turn.state == Turn::Unlike)
        return false;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs_.mid(turn.firstGlyph, turn.glyphs));
    QList<QPointF> positions = positions_.mid(turn.firstGlyph, turn.glyphs);
    for (QPointF& position : positions)
        position.rx() -= turn.offset;
    run.setPositions(positions);
    paint(painter, rect, run, turn.width);
    return true;
}

void CaptionTurns::paint(QPainter& painter, const QRectF& rect, const QGlyphRun& run, qreal width) const
{
    // drawText centres the line's exact height in the rectangle (QTextLine::height() is rounded
    // up), places it in 64ths of a pixel, and clips to the rectangle where the line overflows.
    const qreal height = ascent_ + descent_;
    const qreal top = qRound((rect.y() + (rect.height() - height) / 2) * 64) / 64.0;
    const bool clip = !rect.contains(QRectF(rect.x(), top, width, height));
    painter.save();
    if (clip)
        painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawGlyphRun(QPointF(rect.x(), top), run);
    if (resolved_.underline()) {
        // As drawText underlines: below the baseline by the font's offset rounded up, kept within
        // its descent, from the line's first whole pixel to its last; it strokes a flat-capped
        // line, which covers the same pixels as this rectangle and costs a good deal more.
        const qreal below = raw_.underlinePosition();
        qreal adjusted = std::ceil(below) + 0.5;
        if (below <= raw_.descent())
            adjusted = qMin(adjusted, raw_.descent() - 0.5);
        const qreal thickness = raw_.lineThickness();
        const qreal y = top + ascent_ + adjusted;
        const qreal left = qFloor(rect.x());
        const qreal right = qFloor(rect.x() + width);
        painter.fillRect(QRectF(left, y - thickness / 2, right - left, thickness), painter.pen().brush());
    }
    painter.restore();
}
