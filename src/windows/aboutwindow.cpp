// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutwindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <initializer_list>

#include "firstplacement.h"
#include "installedfamilies.h"
#include "resources.h"
#include "textcolor.h"
#include "ui_aboutwindow.h"
#include "varnel_settings.h"
#include "windowflags.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int FacePeriod = 1000; // milliseconds

void setPointSize(QWidget* label, int points)
{
    QFont f = label->font();
    f.setPointSize(points);
    label->setFont(f);
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::AboutWindow>())
{
    setUpWithInstalledFamilies(*ui_, this);
    // The implementer's settings, shown as written.
    const QString webHost = QString::fromUtf16(VarnelWebHost);
    ui_->creditsNote->setText(QString::fromUtf16(VarnelCreditsNote));
    ui_->picturesSiteLink->setText(webHost);
    ui_->picturesSiteLink->setAddress(webHost);
    ui_->aboutParagraph->setText(QString::fromUtf16(VarnelAboutParagraph));
    ui_->dedication->setText(QString::fromUtf16(VarnelDedication));
    ui_->townAndYear->setText(QString::fromUtf16(VarnelAuthorTown));
    ui_->authorLink->setText(u"Автор : "_s + QString::fromUtf16(VarnelAuthorName));
    ui_->authorLink->setAddress(QString::fromUtf16(VarnelContactEmail));

    setWindowFlags(fixedSizeWindowFlags(Qt::Dialog));

    ui_->dedication->setMouseTracking(true);
    ui_->dedication->installEventFilter(this);

    // The memo takes its parent's colour; it is the one control that takes the focus, so its
    // selected number shows highlighted and can be copied at once.
    QPalette memoPalette = ui_->accountNumber->palette();
    memoPalette.setColor(QPalette::Base, ui_->contentPanel->palette().color(QPalette::Window));
    ui_->accountNumber->setPalette(memoPalette);
    ui_->accountNumber->document()->setDocumentMargin(0);
    ui_->accountNumber->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    placeOnFirstShowing(this, [this](QSize outer) { return centredOverParentWindow(this, outer); });

    faceTimer_ = new QTimer(this);
    faceTimer_->setObjectName(u"faceTimer"_s);
    faceTimer_->setInterval(FacePeriod);
    connect(faceTimer_, &QTimer::timeout, this, &AboutWindow::blinkFace);

    setUpContents();
    faceTimer_->start();
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::setUpContents()
{
    openEyes_ = LoadBitmapRes(u"openeyes");
    closedEyes_ = LoadBitmapRes(u"closedeyes");
    shownFace_ = ShownFace::OpenEyes;
    showFace(openEyes_, openEyesShown_);
    ui_->donationNote->setText(u"Для благодарных пользователей номер моего кошелька на Яндекс.Деньги:"_s);
    ui_->accountNumber->insertPlainText(QString::fromUtf16(VarnelDonationNumber));
    ui_->accountNumber->selectAll();
    heartCursor_ = LoadCursorRes(u"heart");
    ui_->dedication->setCursor(heartCursor_);
}

void AboutWindow::showFace(const QImage& face, QPixmap& shown)
{
    // The face changes every second for as long as the program runs: each is made transparent once.
    if (shown.isNull())
        shown = transparentCopy(face);
    ui_->facePicture->setPixmap(shown);
}

void AboutWindow::blinkAsIfRunningFor(qint64 running)
{
    if (running <= 0 || !faceTimer_->isActive())
        return;
    if ((running / FacePeriod) % 2 == 1) {
        shownFace_ = ShownFace::ClosedEyes;
        showFace(closedEyes_, closedEyesShown_);
    }
    faceTimer_->start(FacePeriod - static_cast<int>(running % FacePeriod));
}

void AboutWindow::blinkFace()
{
    // Back to whole seconds after a first tick that continued a phase (blinkAsIfRunningFor).
    if (faceTimer_->interval() != FacePeriod)
        faceTimer_->setInterval(FacePeriod);
    // Once the faces are released the program is ending and the face stays as it is.
    if (openEyes_.isNull() || closedEyes_.isNull())
        return;
    switch (shownFace_) {
    case ShownFace::OpenEyes:
        shownFace_ = ShownFace::ClosedEyes;
        showFace(closedEyes_, closedEyesShown_);
        break;
    case ShownFace::ClosedEyes:
        shownFace_ = ShownFace::OpenEyes;
        showFace(openEyes_, openEyesShown_);
        break;
    default:
        break;
    }
}

void AboutWindow::releaseFaces()
{
    faceTimer_->stop();
    openEyes_ = QImage();
    closedEyes_ = QImage();
    openEyesShown_ = QPixmap();
    closedEyesShown_ = QPixmap();
}

void AboutWindow::sizeCaptions()
{
    if (captionsSized_)
        return;
    captionsSized_ = true;
    // Labels without a box of their own take the size of their text; the left edge stays.
    // ui_->programName keeps its box: its text is centred across the panel.
    for (QLabel* label : std::initializer_list<QLabel*> {ui_->thanksHeading, ui_->dedication, ui_->thanksCaption,
             ui_->versionCaption, ui_->townAndYear, ui_->picturesSiteLink, ui_->authorLink})
        label->adjustSize();
    dedicationBounds_ = ui_->dedication->geometry();
    keepNumberClearOfNote();
}

// The donation note wraps beside the account number and "Спасибо": in a face wider than the one
// the window was laid out for (Tahoma where Windows' own sans is missing) its last line would run
// under the number. Both then move right by as much, as far as the panel allows.
void AboutWindow::keepNumberClearOfNote()
{
    QLabel* note = ui_->donationNote;
    QWidget* number = ui_->accountNumber;
    QTextLayout layout(note->text(), note->font());
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrap);
    layout.beginLayout();
    QTextLine last;
    qreal top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(note->contentsRect().width());
        line.setPosition(QPointF(0, top));
        top += line.height();
        last = line;
    }
    layout.endLayout();
    if (!last.isValid() || last.y() + last.height() <= number->y() - note->y())
        return;
    const int gap = QFontMetrics(note->font()).averageCharWidth();
    const int lineEnd = note->x() + note->contentsRect().x() + qCeil(last.naturalTextWidth());
    const int room = number->parentWidget()->contentsRect().right() - ui_->thanksCaption->geometry().right();
    const int shift = std::min(lineEnd + gap - number->x(), room);
    if (shift <= 0)
        return;
    number->move(number->x() + shift, number->y());
    ui_->thanksCaption->move(ui_->thanksCaption->x() + shift, ui_->thanksCaption->y());
}

void AboutWindow::enlargeDedication()
{
    sizeCaptions();
    setTextColor(ui_->dedication, Qt::red);
    setPointSize(ui_->dedication, 10);
    ui_->dedication->move(100, ui_->dedication->y());
    ui_->dedication->adjustSize();
}

void AboutWindow::restoreDedication()
{
    sizeCaptions();
    setTextColor(ui_->dedication, Qt::black);
    setPointSize(ui_->dedication, 6);
    ui_->dedication->move(120, ui_->dedication->y());
    // Back to the size the label had before the pointer came, not one measured again.
    ui_->dedication->resize(dedicationBounds_.size());
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->dedication) {
        if (event->type() == QEvent::MouseMove)
            enlargeDedication();
        else if (event->type() == QEvent::Leave)
            restoreDedication();
    }
    return QDialog::eventFilter(watched, event);
}

void AboutWindow::setVisible(bool visible)
{
    // Measuring the captions loads their fonts: that waits until the window is first shown,
    // as most runs never open it.
    if (visible)
        sizeCaptions();
    QDialog::setVisible(visible);
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // The window closes by its close box, its system menu or Alt+F4, not by Escape.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
