#include "varnel_unit.h"
#include "valuefinderlink.h"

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
#include "Banner1.h"
#include "accesskeys.h"
#include "bandcount.h"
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
#include "varnel_settings.h"

using namespace Qt::StringLiterals;

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    Form1 = this;
    setupUi(this);
    // The menu bar would take the window's 8-point font, its drop-downs (windows of their own)
    // take the desktop's menu font: the bar takes that one too, so both match.
    MainMenu1->setFont(QApplication::font("QMenu"));
    askForInstalledFamilies(this);

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The link pictures are drawn transparent, so their white corners show the panel.
    Image2->setPixmap(transparentPicture(LoadBitmapRes(u"image2")));
    Image3->setPixmap(transparentPicture(LoadBitmapRes(u"image3")));

    // Captions and link pictures size themselves; the stored sizes are those of what they show.
    for (QLabel* label : std::initializer_list<QLabel*> {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8,
             Label9, Label10, IReference1, IRf1, Image2, Image3})
        label->adjustSize();

    N6->setIcon(LoadGlyphRes(u"copyform"));
    N7->setIcon(LoadGlyphRes(u"copyimage"));
    N2->setIcon(N7->icon());
    N9->setIcon(LoadGlyphRes(u"save"));
    N8->setIcon(LoadGlyphRes(u"exit"));
    N4->setIcon(N8->icon());

    // The colour boxes start with the four-band lists.
    auto* listStyle = new ColorListStyle;
    listStyle->setParent(this);
    const auto boxes = colorBoxes();
    for (int k = 0; k < 6; ++k) {
        listStyle->apply(boxes[k]);
        fillColorBox(boxes[k], boxColors(k + 1, BandMode::Four));
    }

    mm1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    mm1->document()->setDocumentMargin(1);
    // Read-only, yet focused by Tab it shows its caret and selects with Shift and the arrows.
    mm1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    PopupMenu1->addAction(N2);
    PopupMenu1->addAction(N4);
    Panel3->setContextMenuPolicy(Qt::CustomContextMenu);
    assignAccessKeysBelow(MainMenu1);
    assignAccessKeysBelow(PopupMenu1);
    leadKeyboardIntoMenuBar(MainMenu1);

    // Centred on the primary monitor, frame and title bar included.
    placeOnFirstShowing(this, [this](QSize outer) {
        const QScreen* s = QGuiApplication::primaryScreen();
        if (!s)
            return pos();
        QRect centred(QPoint(), outer);
        centred.moveCenter(s->availableGeometry().center());
        return centred.topLeft();
    });

    Timer1 = new QTimer(this);
    Timer1->setInterval(200);

    nameForAssistiveTechnology();
    bindEvents();
    FormCreate();
    Timer1->start();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

QFileDialog* TForm1::savePictureDialog()
{
    if (!SavePictureDialog1) {
        SavePictureDialog1 = new QFileDialog(this);
        SavePictureDialog1->setObjectName(u"SavePictureDialog1"_s);
        SavePictureDialog1->setAcceptMode(QFileDialog::AcceptSave);
        SavePictureDialog1->setFileMode(QFileDialog::AnyFile);
        SavePictureDialog1->setNameFilter(u"Bitmaps (*.bmp)"_s);
        SavePictureDialog1->setDefaultSuffix(u"bmp"_s);
        SavePictureDialog1->setOption(QFileDialog::DontConfirmOverwrite);
        // Qt's own dialog on every desktop: a desktop's dialog (GTK's under GNOME) speaks its own
        // language, drops the offered name's trailing blank, cannot be given an empty name, and
        // records each save in the user's home.
        SavePictureDialog1->setOption(QFileDialog::DontUseNativeDialog);
        // The file-name field's completion list is a window of its own; it must not outlive
        // the dialog and keep the keyboard.
        connect(SavePictureDialog1, &QDialog::finished, SavePictureDialog1, [dialog = SavePictureDialog1] {
            for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
                if (completer->popup()->isVisible())
                    completer->popup()->hide();
            }
        });
    }
    return SavePictureDialog1;
}

void TForm1::bindEvents()
{
    for (QComboBox* box : colorBoxes())
        connect(box, &QComboBox::activated, this, &TForm1::cb1Change);

    // A mode switch belongs to the button becoming checked; clicking the checked one again changes nothing.
    connect(rb1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb1Click();
    });
    connect(rb2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb2Click();
    });
    connect(rb3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb3Click();
    });

    connect(N6, &QAction::triggered, this, &TForm1::N6Click);
    connect(N7, &QAction::triggered, this, &TForm1::N2Click);
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N9, &QAction::triggered, this, &TForm1::N9Click);
    connect(N8, &QAction::triggered, this, &TForm1::N8Click);
    connect(N4, &QAction::triggered, this, &TForm1::N8Click);
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(N10, &QAction::triggered, this, &TForm1::N10Click);

    connect(Panel3, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { PopupMenu1->popup(Panel3->mapToGlobal(pos)); });
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    connect(Image2, &ClickableLabel::clicked, this, &TForm1::Image2Click);
    connect(Image3, &ClickableLabel::clicked, this, &TForm1::Image3Click);

    // The menu shortcuts win over the memo's own copy and select-all keys.
    mm1->installEventFilter(this);
}

// Names that screen readers and magnifiers read; nothing on the screen changes. The colour
// boxes take theirs from the captions above them, their buddies in the window description.
void TForm1::nameForAssistiveTechnology()
{
    // The buttons are named by their band counts; the heading above them says what they count.
    Panel1->setAccessibleName(Label1->text());
    for (QRadioButton* button : {rb1, rb2, rb3})
        button->setAccessibleDescription(Label1->text());
    // The memo's caption lies in another panel, out of a buddy's reach.
    mm1->setAccessibleName(Label2->text());
    // vivod() keeps the resistor named by its nominal.
    Image1->setAccessibleName(Label10->text());
    // The link pictures have no text, and the notice turns every 200 ms: their hints name the links.
    for (QLabel* link : std::initializer_list<QLabel*> {Image2, Image3, IReference1, IRf1})
        link->setAccessibleName(link->toolTip());
}

void TForm1::FormCreate()
{
    AppDir = QCoreApplication::applicationDirPath() + u'/';

    LoadJpegRes(u"resist"_s, ResistPicture);
    for (std::size_t s = 0; s < Pictures.size(); ++s)
        LoadJpegRes(QLatin1StringView(BandPictures[s]), Pictures[s]);
    Image1->setPixmap(ResistPicture);

    mm1->clear();

    Bands4 = 1;
    Bands5 = 0;
    Bands6 = 0;

    IRf1->setText(noticeText());
    // The label keeps the width of the whole notice; scrolling only reorders its characters.
    IRf1->adjustSize();
}

void TForm1::FormClose()
{
    for (QPixmap& picture : Pictures)
        picture = QPixmap();
    ResistPicture = QPixmap();
    Grab = QImage();
    if (AboutForm)
        AboutForm->releaseFaces();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted() || closed_)
        return;
    closed_ = true;
    Timer1->stop();
    FormClose();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && watched == mm1) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : {N6, N7, N9, N3}) {
            if (action->shortcut() == pressed)
                return true; // not overridden: the window's shortcut runs
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::cb1Change() { queryNominal(); }

void TForm1::queryNominal()
{
    Nominal.clear();
    const auto boxes = colorBoxes();
    for (int k = 0; k < 6; ++k) {
        const QComboBox* box = boxes[k];
        assignCp1251(Colors[k], box->currentIndex() < 0 ? QString() : box->currentText());
    }
    GetResistNominal(Colors[0].data(), Colors[1].data(), Colors[2].data(), Colors[3].data(), Colors[4].data(),
        Colors[5].data(), Bands4, Bands5, Bands6, Nominal.data(), NominalMaxLength);
    ShowLines();
    vivod();
}

void TForm1::vivod()
{
    const QString text = toQString(Nominal);
    mm1->clear();
    mm1->insertPlainText(text);
    Label10->setText(text);
    Image1->setAccessibleName(text);
    Label10->adjustSize(); // the width follows the caption; the left edge stays
    emit readingChanged();
}

void TForm1::rb1Click() { switchBandCount(FourBands); }

void TForm1::rb2Click() { switchBandCount(FiveBands); }

void TForm1::rb3Click() { switchBandCount(SixBands); }

void TForm1::ComboResetIndex()
{
    mm1->clear();
    // Setting the index from code emits no activated(), so no query runs.
    for (QComboBox* box : colorBoxes())
        box->setCurrentIndex(-1);
    emit readingChanged();
}

void TForm1::GrabPicture()
{
    // The destination keeps a fixed top of -145 while the source follows the panel, so the
    // copy is one to one only with the panel where the window description puts it.
    const QRect panel = Panel3->geometry();
    const QRect destination(0, -145, panel.width(), panel.height() + 145);
    const QRect source(0, 0, panel.x() + panel.width(), panel.y() + panel.height());

    const QPixmap client = centralWidget()->grab(source);
    // The copy holds the pixels the screen shows: on a screen scaled by 2, twice as many each way.
    // It is made on the first copy (most runs make none), and made anew when the window has
    // moved to a screen of another scale since the last one.
    const qreal ratio = client.devicePixelRatio();
    if (Grab.isNull() || Grab.devicePixelRatio() != ratio) {
        Grab = QImage(panel.size() * ratio, QImage::Format_RGB32);
        Grab.setDevicePixelRatio(ratio);
        Grab.fill(Qt::white);
    }
    QPainter painter(&Grab);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(destination, client, client.rect()); // the source counts the pixmap's own pixels
}

void TForm1::N2Click()
{
    GrabPicture();
    QGuiApplication::clipboard()->setImage(Grab);
}

void TForm1::N6Click()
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

void TForm1::N9Click() { SavePicture(); }

void TForm1::SavePicture()
{
    QFileDialog* dialog = savePictureDialog();
    const QString folder = pictureSaveFolder(AppDir);
    const QString name = offeredFileName(Label10->text(), rb3->isChecked());
    if (name.isEmpty()) {
        // The folder alone: the dialog opens there with nothing in its file-name field.
        dialog->setDirectory(folder);
        if (auto* edit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s))
            edit->clear();
    } else {
        dialog->selectFile(folder + u'/' + name);
    }
    GrabPicture();
    if (dialog->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return;
    const QString error = writeBitmap(Grab, chosen.first());
    if (!error.isEmpty())
        ShowErrorReport(error);
}

void TForm1::N1Click()
{
    // A missing document or no program for it: whatever the desktop shows is all the user sees.
    QDesktopServices::openUrl(QUrl::fromLocalFile(AppDir + u"doc/Варнел.doc"_s));
}

void TForm1::N8Click() { close(); }

void TForm1::Image2Click() { QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf16(VarnelHamHost))); }

void TForm1::Image3Click() { QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromUtf16(VarnelSearchHost))); }

void TForm1::Timer1Timer() { IRf1->setText(turnNotice(IRf1->text())); }

void TForm1::N3Click()
{
    // Modal: the main window takes no input until the About window is closed, which only hides it.
    if (AboutForm)
        AboutForm->exec();
}

void TForm1::N10Click() { openValueFinder(this); }

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        askForInstalledFamily(this);
    QMainWindow::changeEvent(event);
}
