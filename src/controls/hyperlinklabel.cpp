// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "hyperlinklabel.h"

#include <QDesktopServices>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>
#include <QUrl>

#include "textcolor.h"

using namespace Qt::StringLiterals;

namespace {

// A tool tip has no plain-text mode: Qt renders it as rich text whenever it looks like markup
// ("<b>", "&lt;"). Escaped and wrapped, it is always rich text that reads as the hint was typed;
// "white-space:pre" keeps it on one line, as a plain hint is.
QString literalToolTip(const QString& hint)
{
    return u"<p style='white-space:pre'>"_s + hint.toHtmlEscaped() + u"</p>"_s;
}

} // namespace

HyperlinkLabel::HyperlinkLabel(QWidget* parent)
    : ClickableLabel(parent)
{
    QFont f = font();
    f.setUnderline(true);
    f.setPointSize(10);
    f.setFamily(QStringLiteral("Times New Roman"));
    setFont(f);
    setTextColor(this, Qt::blue);
    setCursor(Qt::PointingHandCursor);
    // Captions come from settings and descriptions; one that looks like markup is still shown as typed.
    setTextFormat(Qt::PlainText);
    // Colour changes follow the pointer while no button is held.
    setMouseTracking(true);
    // Connected before anyone else can be: the link opens before other receivers hear of the click.
    connect(this, &ClickableLabel::clicked, this,
        [this] { QDesktopServices::openUrl(QUrl(target(), QUrl::TolerantMode)); });
}

bool HyperlinkLabel::isMail(const QString& text) { return text.contains(u'@'); }

void HyperlinkLabel::setAddress(const QString& value)
{
    address_ = value.left(MaxAddressLength);
    if (text().isEmpty())
        setText(value);
    // The hint carries a blank after "mailto:" and is never cut; the click target differs.
    setToolTip(isMail(address_) ? u"mailto: "_s + address_ : u"http://"_s + address_ + u'/');
}

QString HyperlinkLabel::target() const
{
    const QString link = isMail(address_) ? u"mailto:"_s + address_ : u"http://"_s + address_ + u'/';
    return link.left(MaxAddressLength);
}

bool HyperlinkLabel::event(QEvent* event)
{
    // What QWidget does for a hint, with the hint escaped; toolTip() stays the hint itself.
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), literalToolTip(toolTip()), this, {}, toolTipDuration());
        return true;
    }
    return ClickableLabel::event(event);
}

void HyperlinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    ClickableLabel::mouseMoveEvent(event);
    setTextColor(this, Qt::red);
}

void HyperlinkLabel::leaveEvent(QEvent* event)
{
    ClickableLabel::leaveEvent(event);
    setTextColor(this, Qt::blue);
}

void HyperlinkLabel::paintEvent(QPaintEvent* event)
{
    // What QLabel paints for a plain one-line caption, left-aligned and vertically centred with
    // no frame, margin or indent; anything else is left to it.
    const Qt::Alignment plain = Qt::AlignLeft | Qt::AlignVCenter;
    if (text().isEmpty() || alignment() != plain || wordWrap() || frameWidth() != 0 || margin() != 0 || indent() > 0
        || layoutDirection() != Qt::LeftToRight || buddy() || !isEnabled()) {
        ClickableLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    if (!turns_.draw(painter, contentsRect(), text(), font(), this)) {
        painter.end();
        ClickableLabel::paintEvent(event);
    }
}
