#include "varnel_unit.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "AboutUnit.h"
#include "Banner1.h"
#include "accesskeys.h"
#include "colourliststyle.h"
#include "bitmapres.h"
#include "cp1251text.h"
#include "jpegres.h"
#include "modes.h"
#include "nominal_api.h"
#include "notice.h"
#include "firstplacement.h"
#include "query.h"
#include "resources.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    Form1 = this;
    setupUi(this);

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The link pictures are drawn transparent, so their white corners show the panel.
    Image2->setPixmap(transparentPicture(loadPicture(u"BITMAP", u"image2", "BMP")));
    Image3->setPixmap(transparentPicture(loadPicture(u"BITMAP", u"image3", "BMP")));

    // Captions and link pictures size themselves; the stored sizes are those of what they show.
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10,
                          static_cast<QLabel*>(IReference1), static_cast<QLabel*>(IRf1), Image2, Image3})
        label->adjustSize();

    // The menu glyphs are read as bitmaps by name: an icon made from a path would first ask
    // the MIME database what the file is, which costs more than all the glyphs.
    const auto glyph = [](QStringView name) { return loadPictureIcon(u"BITMAP", name, "BMP"); };
    N6->setIcon(glyph(u"copyform"));
    N7->setIcon(glyph(u"copyimage"));
    N2->setIcon(N7->icon());
    N9->setIcon(glyph(u"save"));
    N8->setIcon(glyph(u"exit"));
    N4->setIcon(N8->icon());

    // The colour boxes start with the four-band lists.
    auto* listStyle = new ColourListStyle;
    listStyle->setParent(this);
    const auto boxes = colourBoxes();
    for (int k = 0; k < 6; ++k) {
        listStyle->apply(boxes[k]);
        fillColourBox(boxes[k], boxColors(k + 1, BandMode::Four));
    }

    mm1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    mm1->document()->setDocumentMargin(1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_qs);
    PopupMenu1->addAction(N2);
    PopupMenu1->addAction(N4);
    Panel3->setContextMenuPolicy(Qt::CustomContextMenu);
    assignAccessKeysBelow(MainMenu1);
    assignAccessKeysBelow(PopupMenu1);

    // Centred on the screen, frame and title bar included.
    placeOnFirstShowing(this, [this](QSize outer) {
        const QScreen* s = screen();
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
        SavePictureDialog1->setObjectName(u"SavePictureDialog1"_qs);
        SavePictureDialog1->setAcceptMode(QFileDialog::AcceptSave);
        SavePictureDialog1->setFileMode(QFileDialog::AnyFile);
        SavePictureDialog1->setNameFilter(u"Bitmaps (*.bmp)"_qs);
        SavePictureDialog1->setDefaultSuffix(u"bmp"_qs);
        SavePictureDialog1->setOption(QFileDialog::DontConfirmOverwrite);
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
    for (QComboBox* box : colourBoxes())
        connect(box, &QComboBox::activated, this, &TForm1::cb1Change);

    // A mode switch belongs to the button becoming checked; clicking the checked one again changes nothing.
    connect(rb1, &QRadioButton::toggled, this, [this](bool on) { if (on) rb1Click(); });
    connect(rb2, &QRadioButton::toggled, this, [this](bool on) { if (on) rb2Click(); });
    connect(rb3, &QRadioButton::toggled, this, [this](bool on) { if (on) rb3Click(); });

    connect(N6, &QAction::triggered, this, &TForm1::N6Click);
    connect(N7, &QAction::triggered, this, &TForm1::N2Click);
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N9, &QAction::triggered, this, &TForm1::N9Click);
    connect(N8, &QAction::triggered, this, &TForm1::N8Click);
    connect(N4, &QAction::triggered, this, &TForm1::N8Click);
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);

    connect(Panel3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Panel3->mapToGlobal(pos)); });
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    Image2->installEventFilter(this);
    Image3->installEventFilter(this);
    // The menu shortcuts win over the memo's own copy and select-all keys.
    mm1->installEventFilter(this);
}

void TForm1::FormCreate()
{
    AppDir = QCoreApplication::applicationDirPath() + u'/';

    LoadJpegRes(u"resist"_qs, ResistPicture);
    for (std::size_t s = 0; s < Pictures.size(); ++s)
        LoadJpegRes(QLatin1StringView(BandPictures[s]), Pictures[s]);
    Image1->setPixmap(ResistPicture);

    mm1->clear();

    Bands4 = 1;
    Bands5 = 0;
    Bands6 = 0;

    // The copy of the picture panel holds the pixels the screen shows.
    Grab = QImage(Panel3->size() * devicePixelRatio(), QImage::Format_RGB32);
    Grab.setDevicePixelRatio(devicePixelRatio());
    Grab.fill(Qt::white);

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

void TForm1::cb1Change()
{
    go();
}

void TForm1::go()
{
    Nominal.clear();
    const auto boxes = colourBoxes();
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
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image2 || watched == Image3) {
        // A click is a press and a release on the same picture; the second press of a double
        // click comes as a double-click event and starts no click of its own.
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool release = event->type() == QEvent::MouseButtonRelease;
        const auto* mouse = press || release ? static_cast<QMouseEvent*>(event) : nullptr;
        if (press && mouse->button() == Qt::LeftButton) {
            pressedPicture_ = watched;
        } else if (release && mouse->button() == Qt::LeftButton) {
            const bool click = pressedPicture_ == watched
                && static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
            pressedPicture_ = nullptr;
            if (click && watched == Image2)
                Image2Click();
            else if (click)
                Image3Click();
        }
    } else if (event->type() == QEvent::ShortcutOverride && watched == mm1) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : {N6, N7, N9, N3}) {
            if (action->shortcut() == pressed)
                return true; // not overridden: the window's shortcut runs
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
