// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "photoview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The photo is kept for drawing at this size at most, so that a resize scales 4 megapixels at
// most, not 24; the page's share of a screen is smaller than this.
constexpr int PreviewSide = 2048;
// A band's mark reaches this far to either side of the axis, in the view's pixels.
constexpr double MarkReach = 14;
// A line dragged shorter than this is taken for a slip of the mouse, not for an axis.
constexpr double ShortestAxis = 12;

QPointF unit(const QLineF& line)
{
    const double length = line.length();
    return length > 0 ? QPointF(line.dx() / length, line.dy() / length) : QPointF(1, 0);
}

} // namespace

PhotoView::PhotoView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
    setAccessibleName(u"Снимок"_s);
    updateAccessibleDescription();
}

QImage PhotoView::previewOf(const QImage& photo)
{
    return photo.width() > PreviewSide || photo.height() > PreviewSide
        ? photo.scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : photo;
}

void PhotoView::setPhoto(QSize photoSize, const QImage& preview)
{
    photoSize_ = photoSize;
    preview_ = preview;
    shown_ = QPixmap();
    clearMarks();
}

void PhotoView::setMarks(const QLineF& axis, std::vector<Band> bands)
{
    axis_ = axis;
    bands_ = std::move(bands);
    current_ = std::min(current_, std::max(0, int(bands_.size()) - 1));
    updateAccessibleDescription();
    update();
}

void PhotoView::clearMarks()
{
    axis_.reset();
    bands_.clear();
    current_ = 0;
    updateAccessibleDescription();
    update();
}

QSize PhotoView::sizeHint() const { return {360, 270}; }

QSize PhotoView::minimumSizeHint() const { return {200, 150}; }

QRectF PhotoView::photoRect() const
{
    if (photoSize_.isEmpty())
        return {};
    const QRectF room = QRectF(rect()).adjusted(2, 2, -2, -2);
    const QSizeF fitted = QSizeF(photoSize_).scaled(room.size(), Qt::KeepAspectRatio);
    // At the top, above the readings; centred across.
    QRectF r(QPointF(), fitted);
    r.moveCenter(room.center());
    r.moveTop(room.top());
    return r;
}

QPointF PhotoView::toView(QPointF inPhoto) const
{
    const QRectF r = photoRect();
    if (r.isEmpty())
        return inPhoto;
    return r.topLeft() + inPhoto * (r.width() / photoSize_.width());
}

QPointF PhotoView::toPhoto(QPointF onView) const
{
    const QRectF r = photoRect();
    if (r.isEmpty())
        return onView;
    return (onView - r.topLeft()) * (photoSize_.width() / r.width());
}

QPolygonF PhotoView::markOf(const Band& band) const
{
    const QPointF along = axis_ ? unit(QLineF(toView(axis_->p1()), toView(axis_->p2()))) : QPointF(1, 0);
    const QPointF across(-along.y(), along.x());
    const double scale = photoSize_.width() > 0 ? photoRect().width() / photoSize_.width() : 1;
    const double half = std::max(3.0, band.halfWidth * scale);
    const QPointF c = toView(band.centre);
    return QPolygonF({c - along * half - across * MarkReach, c + along * half - across * MarkReach,
        c + along * half + across * MarkReach, c - along * half + across * MarkReach});
}

int PhotoView::bandAt(QPointF onView) const
{
    // A few pixels of slack around a mark: a narrow band is hard to hit.
    for (int i = 0; i < int(bands_.size()); ++i) {
        const QPolygonF mark = markOf(bands_[std::size_t(i)]);
        QPainterPath path;
        path.addPolygon(mark);
        path.closeSubpath();
        QPainterPathStroker wider;
        wider.setWidth(8);
        if (path.contains(onView) || wider.createStroke(path).contains(onView))
            return i;
    }
    return -1;
}

void PhotoView::resizeEvent(QResizeEvent* event)
{
    shown_ = QPixmap();
    QWidget::resizeEvent(event);
}

void PhotoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (preview_.isNull())
        return;
    const QRectF r = photoRect();
    const qreal ratio = devicePixelRatioF();
    const QSize wanted = (r.size() * ratio).toSize();
    if (shown_.isNull() || shown_.size() != wanted) {
        shown_ = QPixmap::fromImage(preview_.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        shown_.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(r.topLeft(), shown_);
    painter.setRenderHint(QPainter::Antialiasing);
    if (axis_)
        drawAxis(painter, *axis_, false);
    drawBands(painter);
    if (dragging_)
        drawAxis(painter, QLineF(toPhoto(dragging_->p1()), toPhoto(dragging_->p2())), true);
}

void PhotoView::drawAxis(QPainter& painter, const QLineF& axis, bool dragged) const
{
    // Dark under light, so that the line shows on a white background and on a black one alike.
    const QLineF line(toView(axis.p1()), toView(axis.p2()));
    for (const auto& [colour, width] : {std::pair {QColor(Qt::black), 3.5}, std::pair {QColor(Qt::white), 1.5}}) {
        QPen pen(colour, width, dragged ? Qt::SolidLine : Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(line);
        // The end read first: a ring.
        painter.drawEllipse(line.p1(), 5, 5);
    }
}

void PhotoView::drawBands(QPainter& painter) const
{
    QFont numbers = font();
    numbers.setBold(true);
    painter.setFont(numbers);
    const QPointF along = axis_ ? unit(QLineF(toView(axis_->p1()), toView(axis_->p2()))) : QPointF(1, 0);
    const QPointF across(-along.y(), along.x());
    for (int i = 0; i < int(bands_.size()); ++i) {
        const Band& band = bands_[std::size_t(i)];
        const bool picked = hasFocus() && i == current_;
        const QPolygonF mark = markOf(band);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, picked ? 5 : 3));
        painter.drawPolygon(mark);
        painter.setPen(QPen(picked ? palette().color(QPalette::Highlight) : QColor(Qt::white), picked ? 3 : 1.5));
        painter.drawPolygon(mark);
        // Its number beyond the mark's end, on a dark disc.
        const QPointF at = toView(band.centre) + across * (MarkReach + 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 170));
        painter.drawEllipse(at, 8, 8);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(at - QPointF(8, 8), QSizeF(16, 16)), Qt::AlignCenter, QString::number(i + 1));
    }
}

void PhotoView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || preview_.isNull())
        return QWidget::mousePressEvent(event);
    pressedAt_ = event->position();
    dragging_.reset();
}

void PhotoView::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    const QRectF r = photoRect();
    const QPointF to(
        std::clamp(event->position().x(), r.left(), r.right()), std::clamp(event->position().y(), r.top(), r.bottom()));
    if (dragging_ || QLineF(*pressedAt_, to).length() >= QApplication::startDragDistance()) {
        dragging_ = QLineF(*pressedAt_, to);
        update();
    }
}

void PhotoView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressedAt_)
        return QWidget::mouseReleaseEvent(event);
    const std::optional<QLineF> dragged = dragging_;
    const QPointF pressed = *pressedAt_;
    pressedAt_.reset();
    dragging_.reset();
    update();
    if (dragged) {
        if (dragged->length() >= ShortestAxis)
            emit axisDrawn(QLineF(toPhoto(dragged->p1()), toPhoto(dragged->p2())));
        return;
    }
    // A click, not a drag: on a band's mark, that band's colours.
    if (const int band = bandAt(pressed); band >= 0) {
        current_ = band;
        updateAccessibleDescription();
        emit bandChosen(band, mapToGlobal(event->position().toPoint()));
    }
}

void PhotoView::keyPressEvent(QKeyEvent* event)
{
    // Escape lets go of a line being dragged, and closes the window only when none is.
    if (event->key() == Qt::Key_Escape && pressedAt_) {
        pressedAt_.reset();
        dragging_.reset();
        update();
        return;
    }
    if (bands_.empty())
        return QWidget::keyPressEvent(event);
    const int last = int(bands_.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        current_ = std::max(0, current_ - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        current_ = std::min(last, current_ + 1);
        break;
    case Qt::Key_Home:
        current_ = 0;
        break;
    case Qt::Key_End:
        current_ = last;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Menu:
        emit bandChosen(current_, mapToGlobal(markOf(bands_[std::size_t(current_)]).boundingRect().center().toPoint()));
        return;
    default:
        return QWidget::keyPressEvent(event);
    }
    updateAccessibleDescription();
    update();
}

void PhotoView::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void PhotoView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void PhotoView::updateAccessibleDescription()
{
    if (bands_.empty()) {
        setAccessibleDescription(
            preview_.isNull() ? u"Снимка нет."_s : u"Проведите мышью линию вдоль корпуса от первой полосы."_s);
        return;
    }
    setAccessibleDescription(
        u"Полоса %1 из %2; стрелки выбирают полосу, пробел предлагает её цвета."_s.arg(current_ + 1)
            .arg(bands_.size()));
}
