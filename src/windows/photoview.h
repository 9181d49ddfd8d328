// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QLineF>
#include <QPixmap>
#include <QWidget>

#include <optional>
#include <vector>

// The photo on the page "Фото", scaled to fit and centred, with what the reader found on it: the
// body's axis (a ring at the end read first) and a numbered mark across each band. The user drags
// a line along the body to give the axis, and clicks a band's mark (or picks it with the arrow keys
// and presses Space) to correct its colour. Everything it is given and tells is in the photo's
// pixels.
class PhotoView : public QWidget {
    Q_OBJECT

public:
    struct Band {
        QPointF centre;
        double halfWidth = 0; // along the axis
    };

    explicit PhotoView(QWidget* parent = nullptr);

    // What the view draws of a photo: scaling 24 megapixels takes a tenth of a second, so it is
    // made where the photo is decoded, off the window's thread.
    static QImage previewOf(const QImage& photo);
    void setPhoto(QSize photoSize, const QImage& preview);
    bool hasPhoto() const { return !preview_.isNull(); }
    void setMarks(const QLineF& axis, std::vector<Band> bands);
    void clearMarks();
    int currentBand() const { return current_; }

    // Where a point of the photo is drawn on the view, and back.
    QPointF toView(QPointF inPhoto) const;
    QPointF toPhoto(QPointF onView) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A line dragged along the body, from the end it was begun at.
    void axisDrawn(const QLineF& axis);
    // The band whose colour the user wants to correct; `at` is where a menu may open (global).
    void bandChosen(int band, QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRectF photoRect() const; // where the photo is drawn, in the view
    // The mark of a band as drawn: a rectangle across the axis, turned with it, in the view.
    QPolygonF markOf(const Band& band) const;
    int bandAt(QPointF onView) const;
    void drawAxis(QPainter& painter, const QLineF& axis, bool dragged) const;
    void drawBands(QPainter& painter) const;
    void updateAccessibleDescription();

    QImage preview_;  // the photo, at most PreviewSide pixels on its longer side
    QSize photoSize_; // the photo's own size
    QPixmap shown_;   // the preview at the size it is drawn, made again on a resize
    std::optional<QLineF> axis_;
    std::vector<Band> bands_;
    int current_ = 0; // the band the arrow keys have picked
    std::optional<QPointF> pressedAt_;
    std::optional<QLineF> dragging_; // the line being dragged, in the view
};
