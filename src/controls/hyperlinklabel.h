// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "captionturns.h"
#include "clickablelabel.h"

// A label that works as a hyperlink: its address is a web host or an e-mail address; the
// hint shows the whole link, the caption turns red under the mouse, and a left click
// opens the link with the desktop's default program before clicked() is emitted.
// Caption and hint are plain text: whatever they hold is shown as typed, never as markup.
class HyperlinkLabel : public ClickableLabel {
    Q_OBJECT
    // Set from window descriptions after the caption, font and hint, so it is the last property.
    Q_PROPERTY(QString address READ address WRITE setAddress)

public:
    static constexpr int MaxAddressLength = 64;

    explicit HyperlinkLabel(QWidget* parent = nullptr);

    QString address() const { return address_; }
    void setAddress(const QString& value);

    static bool isMail(const QString& text);

    // What a click opens: "mailto:" or "http://…/", cut to 64 characters.
    QString target() const;

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString address_;
    // The contact label's notice turns every 200 ms: its turns are drawn from glyphs shaped once.
    CaptionTurns turns_;
};
