#include "captionturns.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextLine>
#include <QtMath>

#include <cmath>

namespace {

// As drawText lays out a line that does not wrap: trailing blanks count, nothing breaks.
void layOutLine(QTextLayout& layout)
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
}

// The glyphs, moved so that the first character's offset is 0.
QList<QGlyphRun> movedLeft(QList<QGlyphRun> runs, qreal offset)
{
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.rx() -= offset;
        run.setPositions(positions);
    }
    return runs;
}

} // namespace

void CaptionTurns::shape(const QString& caption, const QFont& font, const QPaintDevice* device)
{
    twice_ = caption + caption;
    font_ = font;
    dpi_ = device ? device->logicalDpiY() : 0;
    layout_.setText(twice_);
    layout_.setFont(device ? QFont(font, device) : font);
    layOutLine(layout_);
    turns_.assign(std::size_t(caption.size()), Turn::Unchecked);
}

bool CaptionTurns::shapesAlike(qsizetype first, const QString& caption) const
{
    QTextLayout alone(caption, layout_.font());
    layOutLine(alone);
    const QTextLine line = layout_.lineAt(0);
    const qreal offset = line.cursorToX(int(first));
    if (alone.lineAt(0).cursorToX(int(caption.size())) != line.cursorToX(int(first + caption.size())) - offset)
        return false;
    const QList<QGlyphRun> own = alone.glyphRuns();
    const QList<QGlyphRun> inPair = movedLeft(layout_.glyphRuns(int(first), int(caption.size())), offset);
    if (own.size() != inPair.size())
        return false;
    for (qsizetype i = 0; i < own.size(); ++i) {
        if (own[i].rawFont() != inPair[i].rawFont() || own[i].glyphIndexes() != inPair[i].glyphIndexes()
            || own[i].positions() != inPair[i].positions())
            return false;
    }
    // One font, no lines but the underline: the underline is drawn below as drawText draws it.
    if (own.isEmpty() || own.size() > 1 && layout_.font().underline())
        return false;
    return !layout_.font().strikeOut() && !layout_.font().overline();
}

bool CaptionTurns::draw(QPainter& painter, const QRectF& rect, const QString& caption, const QFont& font,
    const QPaintDevice* device)
{
    if (caption.isEmpty())
        return false;
    const int dpi = device ? device->logicalDpiY() : 0;
    qsizetype first = twice_.size() == 2 * caption.size() && font == font_ && dpi == dpi_ ? twice_.indexOf(caption) : -1;
    if (first < 0) {
        shape(caption, font, device);
        first = 0;
    }
    Turn& turn = turns_[std::size_t(first)];
    if (turn == Turn::Unchecked) {
        turn = shapesAlike(first, caption) ? Turn::Alike : Turn::Unlike;
        return false; // drawn by the caller this once, as it was checked
    }
    if (turn == Turn::Unlike)
        return false;

    const QTextLine line = layout_.lineAt(0);
    const qreal offset = line.cursorToX(int(first));
    const qreal width = line.cursorToX(int(first + caption.size())) - offset;
    // drawText centres the line's exact height in the rectangle (QTextLine::height() is rounded
    // up), places it in 64ths of a pixel, and clips to the rectangle where the line overflows.
    const qreal height = line.ascent() + line.descent();
    const qreal top = qRound((rect.y() + (rect.height() - height) / 2) * 64) / 64.0;
    const bool clip = !rect.contains(QRectF(rect.x(), top, width, height));
    painter.save();
    if (clip)
        painter.setClipRect(rect, Qt::IntersectClip);
    const QList<QGlyphRun> runs = movedLeft(layout_.glyphRuns(int(first), int(caption.size())), offset);
    for (QGlyphRun run : runs) {
        run.setUnderline(false);
        painter.drawGlyphRun(QPointF(rect.x(), top), run);
    }
    if (layout_.font().underline()) {
        // As drawText underlines: below the baseline by the font's offset rounded up, kept within
        // its descent, from the line's first whole pixel to its last, with a flat-capped pen.
        const QRawFont raw = runs.first().rawFont();
        const qreal below = raw.underlinePosition();
        qreal adjusted = std::ceil(below) + 0.5;
        if (below <= raw.descent())
            adjusted = qMin(adjusted, raw.descent() - 0.5);
        QPen pen = painter.pen();
        pen.setStyle(Qt::SolidLine);
        pen.setWidthF(raw.lineThickness());
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal y = top + line.ascent() + adjusted;
        painter.drawLine(QLineF(qFloor(rect.x()), y, qFloor(rect.x() + width), y));
    }
    painter.restore();
    return true;
}
