// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include <initializer_list>

#include "aboutwindow.h"
#include "accesskeys.h"
#include "bandstrips.h"
#include "besideplacement.h"
#include "clipboardpicture.h"
#include "colorboxes.h"
#include "colorliststyle.h"
#include "cp1251text.h"
#include "errorreport.h"
#include "firstplacement.h"
#include "installedfamilies.h"
#include "menubarkeys.h"
#include "nominalcall.h"
#include "notice.h"
#include "picturesavepath.h"
#include "resources.h"
#include "savename.h"
#include "ui_mainwindow.h"
#include "valuefinderwindow.h"
#include "varnel_settings.h"
#include "windowflags.h"

using namespace Qt::StringLiterals;

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui_(std::make_unique<Ui::MainWindow>())
{
    setUpWithInstalledFamilies(*ui_, this);
    setUpFrame();
    setUpCaptionsAndLinks();
    setUpMenus();
    setUpColorBoxes();
    setUpResultMemo();
    setUpNoticeTimer();
    nameForAssistiveTechnology();
    connectSignals();
    setUpContents();
    noticeTimer_->start();

    // The About window is made on first use (aboutWindow()): 2.2 million instructions before
    // the first paint, for a window most runs never open.
    sinceSetUp_.start();
}

MainWindow::~MainWindow() = default;

std::array<QComboBox*, MaxBands> MainWindow::bandBoxes() const
{
    return {ui_->band1Box, ui_->band2Box, ui_->band3Box, ui_->band4Box, ui_->band5Box, ui_->band6Box};
}

std::array<QLabel*, MaxBands> MainWindow::bandStrips() const
{
    return {ui_->band1Strip, ui_->band2Strip, ui_->band3Strip, ui_->band4Strip, ui_->band5Strip, ui_->band6Strip};
}

bool MainWindow::holdsPictures() const { return !resistorPixmap_.isNull(); }

AboutWindow* MainWindow::aboutWindow()
{
    // Hidden until asked for; it lives as long as the main window.
    if (!aboutWindow_) {
        aboutWindow_ = new AboutWindow(this);
        aboutWindow_->blinkAsIfRunningFor(sinceSetUp_.elapsed());
        // Made after closing, it holds no faces, as one made before would not.
        if (closed_)
            aboutWindow_->releaseFaces();
    }
    return aboutWindow_;
}

// A fixed size, centred on the primary monitor (frame and title bar included) when first shown.
void MainWindow::setUpFrame()
{
    setWindowFlags(fixedSizeWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    placeOnFirstShowing(this, [this](QSize outer) {
        const QScreen* s = QGuiApplication::primaryScreen();
        if (!s)
            return pos();
        QRect centred(QPoint(), outer);
        centred.moveCenter(s->availableGeometry().center());
        return centred.topLeft();
    });
}

void MainWindow::setUpCaptionsAndLinks()
{
    // The implementer's settings, shown as written.
    ui_->noticeLink->setText(QString::fromUtf16(VarnelContactEmail));
    ui_->noticeLink->setAddress(QString::fromUtf16(VarnelContactEmail));
    ui_->siteLink->setAddress(QString::fromUtf16(VarnelWebHost));

    // The link pictures are drawn transparent, so their white corners show the panel.
    ui_->radioPortalLink->setPixmap(transparentPicture(LoadBitmapRes(u"radioportal")));
    ui_->searchEngineLink->setPixmap(transparentPicture(LoadBitmapRes(u"searchengine")));

    // Captions and link pictures size themselves; the stored sizes are those of what they show.
    for (QLabel* label : std::initializer_list<QLabel*> {ui_->bandCountHeading, ui_->resultHeading,
             ui_->bandColorsHeading, ui_->band1Caption, ui_->band2Caption, ui_->band3Caption, ui_->band4Caption,
             ui_->band5Caption, ui_->band6Caption, ui_->nominalCaption, ui_->siteLink, ui_->noticeLink,
             ui_->radioPortalLink, ui_->searchEngineLink})
        label->adjustSize();
}

// The menu bar, its glyphs and keys, and the picture panel's pop-up menu.
void MainWindow::setUpMenus()
{
    // The menu bar would take the window's 8-point font, its drop-downs (windows of their own)
    // take the desktop's menu font: the bar takes that one too, so both match.
    ui_->mainMenu->setFont(QApplication::font("QMenu"));

    ui_->copyWindowAction->setIcon(LoadGlyphRes(u"copyform"));
    ui_->copyPictureAction->setIcon(LoadGlyphRes(u"copyimage"));
    ui_->popupCopyPictureAction->setIcon(ui_->copyPictureAction->icon());
    ui_->savePictureAction->setIcon(LoadGlyphRes(u"save"));
    ui_->exitAction->setIcon(LoadGlyphRes(u"exit"));
    ui_->popupExitAction->setIcon(ui_->exitAction->icon());

    pictureMenu_ = new QMenu(this);
    pictureMenu_->setObjectName(u"pictureMenu"_s);
    pictureMenu_->addAction(ui_->popupCopyPictureAction);
    pictureMenu_->addAction(ui_->popupExitAction);
    ui_->picturePanel->setContextMenuPolicy(Qt::CustomContextMenu);
    assignAccessKeysBelow(ui_->mainMenu);
    assignAccessKeysBelow(pictureMenu_);
    leadKeyboardIntoMenuBar(ui_->mainMenu);
}

// The colour boxes start with the four-band lists.
void MainWindow::setUpColorBoxes()
{
    auto* listStyle = new ColorListStyle;
    listStyle->setParent(this);
    const auto boxes = bandBoxes();
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        listStyle->apply(boxes[k]);
        fillColorBox(boxes[k], boxSlots(static_cast<int>(k) + 1, reading_.bands));
    }
}

// The notice turns by a character every 200 ms, from the end of the set-up on.
void MainWindow::setUpNoticeTimer()
{
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setObjectName(u"noticeTimer"_s);
    noticeTimer_->setInterval(200);
}

void MainWindow::setUpResultMemo()
{
    ui_->resultMemo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    ui_->resultMemo->document()->setDocumentMargin(1);
    // Read-only, yet focused by Tab it shows its caret and selects with Shift and the arrows.
    ui_->resultMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void MainWindow::connectSignals()
{
    for (QComboBox* box : bandBoxes())
        connect(box, &QComboBox::activated, this, &MainWindow::bandPicked);

    // A mode switch belongs to the button becoming checked; clicking the checked one again changes nothing.
    const std::pair<QRadioButton*, BandCount> countButtons[] = {{ui_->fourBandsButton, BandCount::Four},
        {ui_->fiveBandsButton, BandCount::Five}, {ui_->sixBandsButton, BandCount::Six}};
    for (const auto& [button, count] : countButtons) {
        connect(button, &QRadioButton::toggled, this, [this, count](bool on) {
            if (on)
                switchBandCount(count);
        });
    }

    connect(ui_->copyWindowAction, &QAction::triggered, this, &MainWindow::copyWindow);
    connect(ui_->copyPictureAction, &QAction::triggered, this, &MainWindow::copyPicture);
    connect(ui_->popupCopyPictureAction, &QAction::triggered, this, &MainWindow::copyPicture);
    connect(ui_->savePictureAction, &QAction::triggered, this, &MainWindow::savePicture);
    connect(ui_->exitAction, &QAction::triggered, this, &QWidget::close);
    connect(ui_->popupExitAction, &QAction::triggered, this, &QWidget::close);
    connect(ui_->helpAction, &QAction::triggered, this, &MainWindow::openHelp);
    connect(ui_->aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(ui_->valueFinderAction, &QAction::triggered, this, &MainWindow::showValueFinder);

    connect(ui_->picturePanel, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { pictureMenu_->popup(ui_->picturePanel->mapToGlobal(pos)); });
    connect(noticeTimer_, &QTimer::timeout, this, &MainWindow::scrollNotice);

    connect(ui_->radioPortalLink, &ClickableLabel::clicked, this, &MainWindow::openRadioPortal);
    connect(ui_->searchEngineLink, &ClickableLabel::clicked, this, &MainWindow::openSearchEngine);

    // The menu shortcuts win over the memo's own copy and select-all keys.
    ui_->resultMemo->installEventFilter(this);
}

// Names that screen readers and magnifiers read; nothing on the screen changes. The colour
// boxes take theirs from the captions above them, their buddies in the window description.
void MainWindow::nameForAssistiveTechnology()
{
    // The buttons are named by their band counts; the heading above them says what they count.
    ui_->bandCountPanel->setAccessibleName(ui_->bandCountHeading->text());
    for (QRadioButton* button : {ui_->fourBandsButton, ui_->fiveBandsButton, ui_->sixBandsButton})
        button->setAccessibleDescription(ui_->bandCountHeading->text());
    // The memo's caption lies in another panel, out of a buddy's reach.
    ui_->resultMemo->setAccessibleName(ui_->resultHeading->text());
    // showNominal() keeps the resistor named by its nominal.
    ui_->resistorPicture->setAccessibleName(ui_->nominalCaption->text());
    // The link pictures have no text, and the notice turns every 200 ms: their hints name the links.
    for (QLabel* link :
        std::initializer_list<QLabel*> {ui_->radioPortalLink, ui_->searchEngineLink, ui_->siteLink, ui_->noticeLink})
        link->setAccessibleName(link->toolTip());
}

void MainWindow::setUpContents()
{
    programDir_ = QCoreApplication::applicationDirPath() + u'/';

    // The band pictures are decoded when a strip first shows one (loadStripPictures()): no strip
    // is shown before the first pick.
    loadJpegPicture(u"resist"_s, resistorPixmap_);
    ui_->resistorPicture->setPixmap(resistorPixmap_);

    ui_->resultMemo->clear();

    ui_->noticeLink->setText(noticeText());
    // The label keeps the width of the whole notice; scrolling only reorders its characters.
    ui_->noticeLink->adjustSize();
}

void MainWindow::releaseResources()
{
    for (QPixmap& picture : stripPictures_)
        picture = QPixmap();
    resistorPixmap_ = QPixmap();
    pictureCopy_ = QImage();
    if (aboutWindow_)
        aboutWindow_->releaseFaces();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted() || closed_)
        return;
    closed_ = true;
    noticeTimer_->stop();
    releaseResources();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && watched == ui_->resultMemo) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action :
            {ui_->copyWindowAction, ui_->copyPictureAction, ui_->savePictureAction, ui_->aboutAction}) {
            if (action->shortcut() == pressed)
                return true; // not overridden: the window's shortcut runs
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::bandPicked() { queryNominal(); }

void MainWindow::queryNominal()
{
    const auto boxes = bandBoxes();
    for (std::size_t k = 0; k < boxes.size(); ++k)
        reading_.bandSlots[k] = pickedSlot(boxes[k]);
    reading_.text = askNominal(reading_.bands, reading_.bandSlots);
    stripSlots_ = reading_.bandSlots;
    loadStripPictures();
    showBandStrips(bandStrips(), stripSlots_, stripPictures_);
    showNominal();
}

void MainWindow::loadStripPictures()
{
    // Once closing has released the pictures, the strips stay empty.
    if (closed_)
        return;
    for (const int s : stripSlots_) {
        if (!isColorSlot(s))
            continue;
        QPixmap& picture = stripPictures_[static_cast<std::size_t>(s - 1)];
        if (picture.isNull())
            loadJpegPicture(QLatin1StringView(BandPictures[static_cast<std::size_t>(s - 1)]), picture);
    }
}

void MainWindow::showNominal()
{
    const QString text = reading_.text;
    ui_->resultMemo->clear();
    ui_->resultMemo->insertPlainText(text);
    ui_->nominalCaption->setText(text);
    ui_->resistorPicture->setAccessibleName(text);
    ui_->nominalCaption->adjustSize(); // the width follows the caption; the left edge stays
    emit readingChanged(reading_);
}

QRadioButton* MainWindow::bandCountButton(BandCount count) const
{
    switch (count) {
    case BandCount::Four:
        return ui_->fourBandsButton;
    case BandCount::Five:
        return ui_->fiveBandsButton;
    case BandCount::Six:
        break;
    }
    return ui_->sixBandsButton;
}

void MainWindow::switchBandCount(BandCount count)
{
    showBandCount(count);
    clearBandChoices();
    showBandStrips(bandStrips(), stripSlots_, stripPictures_);
}

void MainWindow::showBandCount(BandCount count)
{
    reading_.bands = count;
    const bool band5 = count != BandCount::Four;
    const bool band6 = count == BandCount::Six;
    ui_->band5Box->setEnabled(band5);
    ui_->band6Box->setEnabled(band6);
    ui_->band5Strip->setVisible(band5);
    ui_->band6Strip->setVisible(band6);
    fillColorBox(ui_->band3Box, boxSlots(3, count));
    fillColorBox(ui_->band4Box, boxSlots(4, count));
}

void MainWindow::clearBandChoices()
{
    ui_->resultMemo->clear();
    // Setting the index from code emits no activated(), so no query runs.
    for (QComboBox* box : bandBoxes())
        box->setCurrentIndex(-1);
    reading_.bandSlots = {};
    reading_.text.clear();
    emit readingChanged(reading_);
}

void MainWindow::applyReading(const Reading& wanted)
{
    const int count = bandsIn(wanted.bands);
    for (int band = 1; band <= count; ++band) {
        if (!boxOffers(band, wanted.bands, wanted.bandSlots[static_cast<std::size_t>(band - 1)]))
            return;
    }
    if (wanted.bands != reading_.bands) {
        // The button shows the new count without switching to it a second time: its toggle would
        // clear the boxes and tell the value finder of an empty reading.
        const QSignalBlocker blocker(bandCountButton(wanted.bands));
        bandCountButton(wanted.bands)->setChecked(true);
        showBandCount(wanted.bands);
    }
    const auto boxes = bandBoxes();
    for (std::size_t k = 0; k < boxes.size(); ++k)
        boxes[k]->setCurrentIndex(static_cast<int>(k) < count ? findColor(boxes[k], wanted.bandSlots[k]) : -1);
    queryNominal();
}

void MainWindow::grabPicturePanel()
{
    // The destination keeps a fixed top of -145 while the source follows the panel, so the
    // copy is one to one only with the panel where the window description puts it.
    const QRect panel = ui_->picturePanel->geometry();
    const QRect destination(0, -145, panel.width(), panel.height() + 145);
    const QRect source(0, 0, panel.x() + panel.width(), panel.y() + panel.height());

    const QPixmap client = centralWidget()->grab(source);
    // The copy holds the pixels the screen shows: on a screen scaled by 2, twice as many each way.
    // It is made on the first copy (most runs make none), and made anew when the window has
    // moved to a screen of another scale since the last one.
    const qreal ratio = client.devicePixelRatio();
    if (pictureCopy_.isNull() || pictureCopy_.devicePixelRatio() != ratio) {
        pictureCopy_ = QImage(panel.size() * ratio, QImage::Format_RGB32);
        pictureCopy_.setDevicePixelRatio(ratio);
        pictureCopy_.fill(Qt::white);
    }
    QPainter painter(&pictureCopy_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(destination, client, client.rect()); // the source counts the pixmap's own pixels
}

void MainWindow::copyPicture()
{
    grabPicturePanel();
    putPictureOnClipboard(pictureCopy_);
}

void MainWindow::copyWindow()
{
    // Picked from a menu, the copy is made while that menu is just closing: what it covered
    // and the menu bar's highlighted title are not repainted yet. Painting the window now,
    // before the screen is read, makes the copy show the window as it is without the menu.
    repaint();
    // The screen holds the frame and title bar that the window manager draws; where the
    // platform cannot read the screen (Wayland), the window as Qt draws it still has the menu bar.
    QPixmap shot;
    if (QScreen* s = screen()) {
        // The desktop is read in the coordinates of the window's own monitor.
        const QRect frame = frameGeometry().translated(-s->geometry().topLeft());
        shot = s->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    if (shot.isNull() || shot.size().isEmpty())
        shot = grab();
    putPictureOnClipboard(shot.toImage());
}

void MainWindow::savePicture()
{
    const QString folder = pictureSaveFolder(programDir_);
    const QString name = offeredFileName(ui_->nominalCaption->text(), reading_.bands);
    grabPicturePanel();
    const QString path = askPictureSavePath(this, folder, name);
    if (path.isEmpty())
        return;
    if (const QString error = writeBitmap(pictureCopy_, path); !error.isEmpty())
        showErrorBox(error);
}

void MainWindow::openHelp()
{
    // A missing document or no program for it: whatever the desktop shows is all the user sees.
    QDesktopServices::openUrl(QUrl::fromLocalFile(programDir_ + u"doc/Варнел.doc"_s));
}

void MainWindow::openRadioPortal()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf16(VarnelHamHost)));
}

void MainWindow::openSearchEngine()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf16(VarnelSearchHost)));
}

void MainWindow::scrollNotice() { ui_->noticeLink->setText(turnNotice(ui_->noticeLink->text())); }

void MainWindow::showAbout()
{
    // Modal: the main window takes no input until the About window is closed, which only hides it.
    aboutWindow()->exec();
}

void MainWindow::showValueFinder()
{
    // Made on first use: most runs never open it.
    if (!valueFinder_) {
        valueFinder_ = new ValueFinderWindow(this);
        valueFinder_->setObjectName(u"valueFinderWindow"_s);
        // Beside this window, so that what it sends here stays in view: the picture and the result.
        placeOnFirstShowing(valueFinder_, [this](QSize outer) {
            return besideParentWindow(valueFinder_, outer, {ui_->picturePanel, ui_->resultHeadingPanel});
        });
        connect(this, &MainWindow::readingChanged, valueFinder_, &ValueFinderWindow::showReading);
        connect(valueFinder_, &ValueFinderWindow::readingAsked, this, &MainWindow::applyReading);
    }
    valueFinder_->showReading(reading_);
    valueFinder_->show();
    valueFinder_->raise();
    valueFinder_->activateWindow();
}
