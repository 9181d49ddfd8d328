// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutwindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <initializer_list>

#include "firstplacement.h"
#include "installedfamilies.h"
#include "resources.h"
#include "textcolor.h"
#include "varnel_settings.h"

using namespace Qt::StringLiterals;

namespace {

void setPointSize(QWidget* label, int points)
{
    QFont f = label->font();
    f.setPointSize(points);
    label->setFont(f);
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    askForInstalledFamilies(this);
    // The implementer's settings, shown as written.
    const QString webHost = QString::fromUtf16(VarnelWebHost);
    creditsNote->setText(QString::fromUtf16(VarnelCreditsNote));
    picturesSiteLink->setText(webHost);
    picturesSiteLink->setAddress(webHost);
    aboutParagraph->setText(QString::fromUtf16(VarnelAboutParagraph));
    dedication->setText(QString::fromUtf16(VarnelDedication));
    townAndYear->setText(QString::fromUtf16(VarnelAuthorTown));
    authorLink->setText(u"Автор : "_s + QString::fromUtf16(VarnelAuthorName));
    authorLink->setAddress(QString::fromUtf16(VarnelContactEmail));

    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    dedication->setMouseTracking(true);
    dedication->installEventFilter(this);

    // The memo takes its parent's colour; it is the one control that takes the focus, so its
    // selected number shows highlighted and can be copied at once.
    QPalette memoPalette = accountNumber->palette();
    memoPalette.setColor(QPalette::Base, contentPanel->palette().color(QPalette::Window));
    accountNumber->setPalette(memoPalette);
    accountNumber->document()->setDocumentMargin(0);
    accountNumber->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    placeOnFirstShowing(this, [this](QSize outer) { return centredOverParentWindow(this, outer); });

    faceTimer = new QTimer(this);
    faceTimer->setInterval(1000);
    connect(faceTimer, &QTimer::timeout, this, &AboutWindow::blinkFace);

    setUpContents();
    faceTimer->start();
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::setUpContents()
{
    openEyes_ = LoadBitmapRes(u"face1");
    closedEyes_ = LoadBitmapRes(u"face2");
    faceState_ = 1;
    showFace(openEyes_, openEyesShown_);
    donationNote->setText(u"Для благодарных пользователей номер моего кошелька на Яндекс.Деньги:"_s);
    accountNumber->insertPlainText(QString::fromUtf16(VarnelDonationNumber));
    accountNumber->selectAll();
    heartCursor_ = LoadCursorRes(u"CUR1");
    dedication->setCursor(heartCursor_);
}

void AboutWindow::showFace(const QImage& face, QPixmap& shown)
{
    // The face changes every second for as long as the program runs: each is made transparent once.
    if (shown.isNull())
        shown = transparentCopy(face);
    facePicture->setPixmap(shown);
}

void AboutWindow::blinkFace()
{
    // Once the faces are released the program is ending and the face stays as it is.
    if (openEyes_.isNull() || closedEyes_.isNull())
        return;
    switch (faceState_) {
    case 1:
        faceState_ = 2;
        showFace(closedEyes_, closedEyesShown_);
        break;
    case 2:
        faceState_ = 1;
        showFace(openEyes_, openEyesShown_);
        break;
    default:
        break;
    }
}

void AboutWindow::releaseFaces()
{
    faceTimer->stop();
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
    // programName keeps its box: its text is centred across the panel.
    for (QLabel* label : std::initializer_list<QLabel*> {
             thanksHeading, dedication, thanksCaption, versionCaption, townAndYear, picturesSiteLink, authorLink})
        label->adjustSize();
    dedicationBounds_ = dedication->geometry();
}

void AboutWindow::enlargeDedication()
{
    sizeCaptions();
    setTextColor(dedication, Qt::red);
    setPointSize(dedication, 10);
    dedication->move(100, dedication->y());
    dedication->adjustSize();
}

void AboutWindow::restoreDedication()
{
    sizeCaptions();
    setTextColor(dedication, Qt::black);
    setPointSize(dedication, 6);
    dedication->move(120, dedication->y());
    // Back to the size the label had before the pointer came, not one measured again.
    dedication->resize(dedicationBounds_.size());
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dedication) {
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


void AboutWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        askForInstalledFamily(this);
    QDialog::changeEvent(event);
}
