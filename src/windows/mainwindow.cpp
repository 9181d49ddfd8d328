// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <initializer_list>

#include "aboutwindow.h"
#include "accesskeys.h"
#include "bandcount.h"
#include "bandstrips.h"
#include "colorliststyle.h"
#include "cp1251text.h"
#include "errorreport.h"
#include "firstplacement.h"
#include "installedfamilies.h"
#include "menubarkeys.h"
#include "nominal_api.h"
#include "notice.h"
#include "query.h"
#include "resources.h"
#include "savename.h"
#include "valuefinderlink.h"
#include "valuefinderwindow.h"
#include "varnel_settings.h"

using namespace Qt::StringLiterals;

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setupUi(this);
    // The menu bar would take the window's 8-point font, its drop-downs (windows of their own)
    // take the desktop's menu font: the bar takes that one too, so both match.
    mainMenu->setFont(QApplication::font("QMenu"));
    askForInstalledFamilies(this);
    // The implementer's settings, shown as written.
    noticeLink->setText(QString::fromUtf16(VarnelContactEmail));
    noticeLink->setAddress(QString::fromUtf16(VarnelContactEmail));
    siteLink->setAddress(QString::fromUtf16(VarnelWebHost));

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The link pictures are drawn transparent, so their white corners show the panel.
    radioPortalLink->setPixmap(transparentPicture(LoadBitmapRes(u"image2")));
    searchEngineLink->setPixmap(transparentPicture(LoadBitmapRes(u"image3")));

    // Captions and link pictures size themselves; the stored sizes are those of what they show.
    for (QLabel* label : std::initializer_list<QLabel*> {bandCountHeading, resultHeading, bandColorsHeading,
             band1Caption, band2Caption, band3Caption, band4Caption, band5Caption, band6Caption, nominalCaption,
             siteLink, noticeLink, radioPortalLink, searchEngineLink})
        label->adjustSize();

    copyWindowAction->setIcon(LoadGlyphRes(u"copyform"));
    copyPictureAction->setIcon(LoadGlyphRes(u"copyimage"));
    popupCopyPictureAction->setIcon(copyPictureAction->icon());
    savePictureAction->setIcon(LoadGlyphRes(u"save"));
    exitAction->setIcon(LoadGlyphRes(u"exit"));
    popupExitAction->setIcon(exitAction->icon());

    // The colour boxes start with the four-band lists.
    auto* listStyle = new ColorListStyle;
    listStyle->setParent(this);
    const auto boxes = bandBoxes();
    for (int k = 0; k < 6; ++k) {
        listStyle->apply(boxes[k]);
        fillColorBox(boxes[k], boxColors(k + 1, BandMode::Four));
    }

    resultMemo->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    resultMemo->document()->setDocumentMargin(1);
    // Read-only, yet focused by Tab it shows its caret and selects with Shift and the arrows.
    resultMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    pictureMenu = new QMenu(this);
    pictureMenu->setObjectName(u"pictureMenu"_s);
    pictureMenu->addAction(popupCopyPictureAction);
    pictureMenu->addAction(popupExitAction);
    picturePanel->setContextMenuPolicy(Qt::CustomContextMenu);
    assignAccessKeysBelow(mainMenu);
    assignAccessKeysBelow(pictureMenu);
    leadKeyboardIntoMenuBar(mainMenu);

    // Centred on the primary monitor, frame and title bar included.
    placeOnFirstShowing(this, [this](QSize outer) {
        const QScreen* s = QGuiApplication::primaryScreen();
        if (!s)
            return pos();
        QRect centred(QPoint(), outer);
        centred.moveCenter(s->availableGeometry().center());
        return centred.topLeft();
    });

    noticeTimer = new QTimer(this);
    noticeTimer->setInterval(200);

    nameForAssistiveTechnology();
    connectSignals();
    setUpContents();
    noticeTimer->start();

    // Hidden until asked for; it lives as long as the main window.
    aboutWindow_ = new AboutWindow(this);
}

MainWindow::~MainWindow() = default;

QFileDialog* MainWindow::savePictureDialog()
{
    if (!saveDialog_) {
        saveDialog_ = new QFileDialog(this);
        saveDialog_->setObjectName(u"saveDialog"_s);
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setFileMode(QFileDialog::AnyFile);
        saveDialog_->setNameFilter(u"Bitmaps (*.bmp)"_s);
        saveDialog_->setDefaultSuffix(u"bmp"_s);
        saveDialog_->setOption(QFileDialog::DontConfirmOverwrite);
        // Qt's own dialog on every desktop: a desktop's dialog (GTK's under GNOME) speaks its own
        // language, drops the offered name's trailing blank, cannot be given an empty name, and
        // records each save in the user's home.
        saveDialog_->setOption(QFileDialog::DontUseNativeDialog);
        // The file-name field's completion list is a window of its own; it must not outlive
        // the dialog and keep the keyboard.
        connect(saveDialog_, &QDialog::finished, saveDialog_, [dialog = saveDialog_] {
            for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
                if (completer->popup()->isVisible())
                    completer->popup()->hide();
            }
        });
    }
    return saveDialog_;
}

void MainWindow::connectSignals()
{
    for (QComboBox* box : bandBoxes())
        connect(box, &QComboBox::activated, this, &MainWindow::bandPicked);

    // A mode switch belongs to the button becoming checked; clicking the checked one again changes nothing.
    const std::pair<QRadioButton*, const BandCount*> countButtons[]
        = {{fourBandsButton, &FourBands}, {fiveBandsButton, &FiveBands}, {sixBandsButton, &SixBands}};
    for (const auto& [button, count] : countButtons) {
        connect(button, &QRadioButton::toggled, this, [this, count](bool on) {
            if (on)
                switchBandCount(*count);
        });
    }

    connect(copyWindowAction, &QAction::triggered, this, &MainWindow::copyWindow);
    connect(copyPictureAction, &QAction::triggered, this, &MainWindow::copyPicture);
    connect(popupCopyPictureAction, &QAction::triggered, this, &MainWindow::copyPicture);
    connect(savePictureAction, &QAction::triggered, this, &MainWindow::savePicture);
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    connect(popupExitAction, &QAction::triggered, this, &QWidget::close);
    connect(helpAction, &QAction::triggered, this, &MainWindow::openHelp);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(valueFinderAction, &QAction::triggered, this, &MainWindow::showValueFinder);

    connect(picturePanel, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { pictureMenu->popup(picturePanel->mapToGlobal(pos)); });
    connect(noticeTimer, &QTimer::timeout, this, &MainWindow::scrollNotice);

    connect(radioPortalLink, &ClickableLabel::clicked, this, &MainWindow::openRadioPortal);
    connect(searchEngineLink, &ClickableLabel::clicked, this, &MainWindow::openSearchEngine);

    // The menu shortcuts win over the memo's own copy and select-all keys.
    resultMemo->installEventFilter(this);
}

// Names that screen readers and magnifiers read; nothing on the screen changes. The colour
// boxes take theirs from the captions above them, their buddies in the window description.
void MainWindow::nameForAssistiveTechnology()
{
    // The buttons are named by their band counts; the heading above them says what they count.
    bandCountPanel->setAccessibleName(bandCountHeading->text());
    for (QRadioButton* button : {fourBandsButton, fiveBandsButton, sixBandsButton})
        button->setAccessibleDescription(bandCountHeading->text());
    // The memo's caption lies in another panel, out of a buddy's reach.
    resultMemo->setAccessibleName(resultHeading->text());
    // showNominal() keeps the resistor named by its nominal.
    resistorPicture->setAccessibleName(nominalCaption->text());
    // The link pictures have no text, and the notice turns every 200 ms: their hints name the links.
    for (QLabel* link : std::initializer_list<QLabel*> {radioPortalLink, searchEngineLink, siteLink, noticeLink})
        link->setAccessibleName(link->toolTip());
}

void MainWindow::setUpContents()
{
    programDir = QCoreApplication::applicationDirPath() + u'/';

    LoadJpegRes(u"resist"_s, resistorPixmap);
    for (std::size_t s = 0; s < stripPictures.size(); ++s)
        LoadJpegRes(QLatin1StringView(BandPictures[s]), stripPictures[s]);
    resistorPicture->setPixmap(resistorPixmap);

    resultMemo->clear();

    query_ = NominalQuery();

    noticeLink->setText(noticeText());
    // The label keeps the width of the whole notice; scrolling only reorders its characters.
    noticeLink->adjustSize();
}

void MainWindow::releaseResources()
{
    for (QPixmap& picture : stripPictures)
        picture = QPixmap();
    resistorPixmap = QPixmap();
    pictureCopy_ = QImage();
    aboutWindow_->releaseFaces();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted() || closed_)
        return;
    closed_ = true;
    noticeTimer->stop();
    releaseResources();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && watched == resultMemo) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : {copyWindowAction, copyPictureAction, savePictureAction, aboutAction}) {
            if (action->shortcut() == pressed)
                return true; // not overridden: the window's shortcut runs
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::bandPicked() { queryNominal(); }

void MainWindow::queryNominal()
{
    query_.text.clear();
    const auto boxes = bandBoxes();
    for (int k = 0; k < 6; ++k) {
        const QComboBox* box = boxes[k];
        assignCp1251(bandNames[k], box->currentIndex() < 0 ? QString() : box->currentText());
    }
    GetResistNominal(bandNames[0].data(), bandNames[1].data(), bandNames[2].data(), bandNames[3].data(),
        bandNames[4].data(), bandNames[5].data(), query_.fourBands, query_.fiveBands, query_.sixBands,
        query_.text.data(), NominalMaxLength);
    showBandStrips(bandStrips(), bandNames, stripPictures);
    showNominal();
}

void MainWindow::showNominal()
{
    const QString text = toQString(query_.text);
    resultMemo->clear();
    resultMemo->insertPlainText(text);
    nominalCaption->setText(text);
    resistorPicture->setAccessibleName(text);
    nominalCaption->adjustSize(); // the width follows the caption; the left edge stays
    emit readingChanged();
}

void MainWindow::switchBandCount(const BandCount& count)
{
    query_.fourBands = count.fourBands;
    query_.fiveBands = count.fiveBands;
    query_.sixBands = count.sixBands;
    band5Box->setEnabled(count.band5);
    band6Box->setEnabled(count.band6);
    band5Strip->setVisible(count.band5);
    band6Strip->setVisible(count.band6);
    fillColorBox(band3Box, boxColors(3, count.lists));
    fillColorBox(band4Box, boxColors(4, count.lists));
    clearBandChoices();
    showBandStrips(bandStrips(), bandNames, stripPictures);
}

void MainWindow::clearBandChoices()
{
    resultMemo->clear();
    // Setting the index from code emits no activated(), so no query runs.
    for (QComboBox* box : bandBoxes())
        box->setCurrentIndex(-1);
    emit readingChanged();
}

void MainWindow::grabPicturePanel()
{
    // The destination keeps a fixed top of -145 while the source follows the panel, so the
    // copy is one to one only with the panel where the window description puts it.
    const QRect panel = picturePanel->geometry();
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
    QGuiApplication::clipboard()->setImage(pictureCopy_);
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
    QGuiApplication::clipboard()->setImage(shot.toImage());
}

void MainWindow::savePicture()
{
    QFileDialog* dialog = savePictureDialog();
    const QString folder = pictureSaveFolder(programDir);
    const QString name = offeredFileName(nominalCaption->text(), sixBandsButton->isChecked());
    if (name.isEmpty()) {
        // The folder alone: the dialog opens there with nothing in its file-name field.
        dialog->setDirectory(folder);
        if (auto* edit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s))
            edit->clear();
    } else {
        dialog->selectFile(folder + u'/' + name);
    }
    grabPicturePanel();
    if (dialog->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return;
    const QString error = writeBitmap(pictureCopy_, chosen.first());
    if (!error.isEmpty())
        ShowErrorReport(error);
}

void MainWindow::openHelp()
{
    // A missing document or no program for it: whatever the desktop shows is all the user sees.
    QDesktopServices::openUrl(QUrl::fromLocalFile(programDir + u"doc/Варнел.doc"_s));
}

void MainWindow::openRadioPortal()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf16(VarnelHamHost)));
}

void MainWindow::openSearchEngine()
{
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf16(VarnelSearchHost)));
}

void MainWindow::scrollNotice() { noticeLink->setText(turnNotice(noticeLink->text())); }

void MainWindow::showAbout()
{
    // Modal: the main window takes no input until the About window is closed, which only hides it.
    aboutWindow_->exec();
}

void MainWindow::showValueFinder()
{
    // Made on first use: most runs never open it.
    if (!valueFinder_)
        valueFinder_ = makeValueFinder(this);
    valueFinder_->followReading();
    valueFinder_->show();
    valueFinder_->raise();
    valueFinder_->activateWindow();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        askForInstalledFamily(this);
    QMainWindow::changeEvent(event);
}
