#include "AboutUnit.h"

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

TAboutForm* AboutForm = nullptr;
unsigned char FaceState = 0;

namespace {

void setPointSize(QWidget* label, int points)
{
    QFont f = label->font();
    f.setPointSize(points);
    label->setFont(f);
}

} // namespace

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent)
{
    AboutForm = this;
    setupUi(this);
    askForInstalledFamilies(this);

    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Label8->setMouseTracking(true);
    Label8->installEventFilter(this);

    // The memo takes its parent's colour; it is the one control that takes the focus, so its
    // selected number shows highlighted and can be copied at once.
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, Panel2->palette().color(QPalette::Window));
    Memo1->setPalette(memoPalette);
    Memo1->document()->setDocumentMargin(0);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    placeOnFirstShowing(this, [this](QSize outer) { return placeOverMainWindow(outer); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TAboutForm::Timer1Timer);

    FormCreate();
    Timer1->start();
}

TAboutForm::~TAboutForm()
{
    if (AboutForm == this)
        AboutForm = nullptr;
}

void TAboutForm::FormCreate()
{
    Face1 = LoadBitmapRes(u"face1");
    Face2 = LoadBitmapRes(u"face2");
    FaceState = 1;
    showFace(Face1, Face1Shown);
    lb4->setText(u"Для благодарных пользователей номер моего кошелька на Яндекс.Деньги:"_s);
    Memo1->insertPlainText(QString::fromUtf16(VarnelDonationNumber));
    Memo1->selectAll();
    HeartCursor = LoadCursorRes(u"CUR1");
    Label8->setCursor(HeartCursor);
}

void TAboutForm::showFace(const QImage& face, QPixmap& shown)
{
    // The face changes every second for as long as the program runs: each is made transparent once.
    if (shown.isNull())
        shown = transparentCopy(face);
    Image1->setPixmap(shown);
}

void TAboutForm::Timer1Timer()
{
    // Once the faces are released the program is ending and the face stays as it is.
    if (Face1.isNull() || Face2.isNull())
        return;
    switch (FaceState) {
    case 1:
        FaceState = 2;
        showFace(Face2, Face2Shown);
        break;
    case 2:
        FaceState = 1;
        showFace(Face1, Face1Shown);
        break;
    default:
        break;
    }
}

void TAboutForm::releaseFaces()
{
    Timer1->stop();
    Face1 = QImage();
    Face2 = QImage();
    Face1Shown = QPixmap();
    Face2Shown = QPixmap();
}

void TAboutForm::sizeCaptions()
{
    if (captionsSized_)
        return;
    captionsSized_ = true;
    // Labels without a box of their own take the size of their text; the left edge stays.
    // Label2 keeps its box: its text is centred across the panel.
    for (QLabel* label :
        std::initializer_list<QLabel*> {Label1, Label8, Label4, Label3, Label5, IReference1, IReference2})
        label->adjustSize();
    label8Bounds_ = Label8->geometry();
}

void TAboutForm::Label8MouseMove()
{
    sizeCaptions();
    setTextColor(Label8, Qt::red);
    setPointSize(Label8, 10);
    Label8->move(100, Label8->y());
    Label8->adjustSize();
}

void TAboutForm::Label8MouseLeave()
{
    sizeCaptions();
    setTextColor(Label8, Qt::black);
    setPointSize(Label8, 6);
    Label8->move(120, Label8->y());
    // Back to the size the label had before the pointer came, not one measured again.
    Label8->resize(label8Bounds_.size());
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label8) {
        if (event->type() == QEvent::MouseMove)
            Label8MouseMove();
        else if (event->type() == QEvent::Leave)
            Label8MouseLeave();
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutForm::setVisible(bool visible)
{
    // Measuring the captions loads their fonts: that waits until the window is first shown,
    // as most runs never open it.
    if (visible)
        sizeCaptions();
    QDialog::setVisible(visible);
}

void TAboutForm::keyPressEvent(QKeyEvent* event)
{
    // The window closes by its close box, its system menu or Alt+F4, not by Escape.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QPoint TAboutForm::placeOverMainWindow(QSize outer) const
{
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main)
        return pos(); // no main window to centre over: the platform's place stays
    const QRect mainFrame = main->frameGeometry();
    // Before it is first mapped the window has no frame yet; it will get one like the main window's.
    if (outer == size())
        outer += mainFrame.size() - main->size();
    return {std::max(0, mainFrame.left() + (mainFrame.width() - outer.width()) / 2),
        std::max(0, mainFrame.top() + (mainFrame.height() - outer.height()) / 2)};
}

void TAboutForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        askForInstalledFamily(this);
    QDialog::changeEvent(event);
}
