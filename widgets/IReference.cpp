#include "IReference.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

TIReference::TIReference(QWidget* parent)
    : QLabel(parent)
{
    QFont f = font();
    f.setUnderline(true);
    f.setPointSize(10);
    f.setFamily(QStringLiteral("Times New Roman"));
    setFont(f);
    setTextColor(Qt::blue);
    setCursor(Qt::PointingHandCursor);
    // Colour changes follow the pointer while no button is held.
    setMouseTracking(true);
}

bool TIReference::IsMail(const QString& text)
{
    return text.contains(u'@');
}

void TIReference::setAddres(const QString& value)
{
    FAddres = value.left(MaxAddres);
    if (text().isEmpty())
        setText(value);
    // The hint carries a blank after "mailto:" and is never cut; the click target differs.
    setToolTip(IsMail(FAddres) ? u"mailto: "_qs + FAddres : u"http://"_qs + FAddres + u'/');
}

QString TIReference::target() const
{
    const QString link = IsMail(FAddres) ? u"mailto:"_qs + FAddres : u"http://"_qs + FAddres + u'/';
    return link.left(MaxAddres);
}

void TIReference::setTextColor(const QColor& color)
{
    QPalette p = palette();
    if (p.color(QPalette::WindowText) == color)
        return; // no repaint when nothing changes
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TIReference::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    setTextColor(Qt::red);
}

void TIReference::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    setTextColor(Qt::blue);
}

void TIReference::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void TIReference::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    if (!click)
        return;
    QDesktopServices::openUrl(QUrl(target(), QUrl::TolerantMode));
    emit clicked();
}
