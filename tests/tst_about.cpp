#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "aboutwindow.h"
#include "fonts.h"
#include "urlcatcher.h"
#include "varnel_settings.h"
#include "mainwindow.h"

using namespace Qt::StringLiterals;

// The About window as the program has it: created hidden right after the main window, which
// owns it, and opened modally from the main window's "О программе" item.
class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingAgainKeepsTheNumberAndSelection();
    void placement_data();
    void placement();
    void faceChangesWhileHidden();
    void tickWithoutAFaceStateChangesNothing_data();
    void tickWithoutAFaceStateChangesNothing();
    void facePixels_data();
    void facePixels();
    void dedicationReturnsToItsStoredLook();
    void links_data();
    void links();
    void heartCursorOnTheDedication();
    void settingsAreShownAsWritten();
    void closingTheMainWindowReleasesTheFaces();
    void escapeDoesNotCloseIt();
    void everyControlAsksForAnInstalledFamily();

private:
    // Opens the About window with F2's menu item and runs whileOpen inside its modal loop, then
    // closes it. Checks go after the call: a failed check inside would leave the window open.
    void openAbout(const std::function<void()>& whileOpen);

    std::unique_ptr<MainWindow> form;
};

void TestAbout::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes(); // as the program does before it makes its windows
}

void TestAbout::init()
{
    form = std::make_unique<MainWindow>();
    new AboutWindow(form.get());
    QVERIFY(AboutForm);
}

void TestAbout::cleanup()
{
    form.reset();
    QVERIFY(!AboutForm);
}

void TestAbout::openAbout(const std::function<void()>& whileOpen)
{
    bool ran = false;
    QTimer::singleShot(0, AboutForm, [&] {
        ran = true;
        whileOpen();
        AboutForm->close();
    });
    form->aboutAction->trigger();
    QVERIFY(ran);
    QVERIFY(!AboutForm->isVisible());
}

void TestAbout::openingAgainKeepsTheNumberAndSelection()
{
    const QString number = QString::fromUtf16(VarnelDonationNumber);
    bool modal = false;
    QWidget* focus = nullptr;
    QString text;
    QString selected;
    openAbout([&] {
        modal = QApplication::activeModalWidget() == AboutForm;
        // Waited for as a state: on Wayland, qWaitForWindowActive only waits for exposure.
        if (QTest::qWaitFor([] { return QApplication::activeWindow() == AboutForm; }))
            focus = QApplication::focusWidget();
        text = AboutForm->accountNumber->toPlainText();
        selected = AboutForm->accountNumber->textCursor().selectedText();
        // The user selects a part of the number.
        QTextCursor cursor = AboutForm->accountNumber->textCursor();
        cursor.setPosition(2);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        AboutForm->accountNumber->setTextCursor(cursor);
    });
    QVERIFY(modal);
    QCOMPARE(focus, AboutForm->accountNumber);
    QCOMPARE(text, number);
    QCOMPARE(selected, number);

    openAbout([&] {
        text = AboutForm->accountNumber->toPlainText();
        selected = AboutForm->accountNumber->textCursor().selectedText();
    });
    QCOMPARE(text, number);
    QCOMPARE(selected, number.mid(2, 4));
    QCOMPARE(AboutForm->donationNote->text(), u"Для благодарных пользователей номер моего кошелька на Яндекс.Деньги:"_s);
}

void TestAbout::placement_data()
{
    QTest::addColumn<QPoint>("mainAt");
    QTest::addColumn<QPoint>("mainMovedTo");

    QTest::newRow("main window in the middle") << QPoint(180, 140) << QPoint(20, 30);
    // The About window is taller than the main window: centred it would start above the screen.
    QTest::newRow("main window at the top left corner") << QPoint(0, 0) << QPoint(150, 100);
}

void TestAbout::placement()
{
    QFETCH(QPoint, mainAt);
    QFETCH(QPoint, mainMovedTo);
    if (QGuiApplication::platformName() == u"wayland")
        QSKIP("A Wayland client neither places its windows nor learns where the compositor put them");

    form->move(mainAt);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QRect mainFrame;
    QRect firstFrame;
    const QPoint leftAt(37, 23);
    openAbout([&] {
        mainFrame = form->frameGeometry();
        firstFrame = AboutForm->frameGeometry();
        AboutForm->move(leftAt); // the user drags it away
    });
    QCOMPARE(AboutForm->size(), QSize(353, 410));
    QCOMPARE(firstFrame.left(), qMax(0, mainFrame.left() + (mainFrame.width() - firstFrame.width()) / 2));
    QCOMPARE(firstFrame.top(), qMax(0, mainFrame.top() + (mainFrame.height() - firstFrame.height()) / 2));

    form->move(mainMovedTo);
    QPoint secondAt;
    openAbout([&] { secondAt = AboutForm->frameGeometry().topLeft(); });
    QCOMPARE(secondAt, leftAt);
}

namespace {

QImage shownFace() { return AboutForm->facePicture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32); }

} // namespace

void TestAbout::faceChangesWhileHidden()
{
    QVERIFY(!AboutForm->isVisible());
    QCOMPARE(int(FaceState), 1);
    const QPoint openEye(10, 13);
    QCOMPARE(qAlpha(shownFace().pixel(openEye)), 255);

    QTRY_COMPARE_WITH_TIMEOUT(int(FaceState), 2, 1500);
    QCOMPARE(qAlpha(shownFace().pixel(openEye)), 0);
    QTRY_COMPARE_WITH_TIMEOUT(int(FaceState), 1, 1500);
    QCOMPARE(qAlpha(shownFace().pixel(openEye)), 255);
}

void TestAbout::tickWithoutAFaceStateChangesNothing_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("before the window is set up") << 0;
    QTest::newRow("three") << 3;
    QTest::newRow("largest byte") << 255;
}

void TestAbout::tickWithoutAFaceStateChangesNothing()
{
    QFETCH(int, state);
    AboutForm->faceTimer->stop();
    const qint64 before = AboutForm->facePicture->pixmap().cacheKey();
    FaceState = static_cast<unsigned char>(state);
    AboutForm->blinkFace();
    QCOMPARE(int(FaceState), state);
    QCOMPARE(AboutForm->facePicture->pixmap().cacheKey(), before);
}

void TestAbout::facePixels_data()
{
    QTest::addColumn<QPoint>("point"); // column, row
    QTest::addColumn<bool>("blackOpen");
    QTest::addColumn<bool>("blackClosed");

    QTest::newRow("left eye, between the closed strokes") << QPoint(10, 13) << true << false;
    QTest::newRow("right eye") << QPoint(21, 14) << true << false;
    QTest::newRow("left highlight") << QPoint(9, 12) << false << false;
    QTest::newRow("right highlight") << QPoint(20, 12) << false << false;
    QTest::newRow("eye corner cut") << QPoint(8, 11) << false << false;
    QTest::newRow("closed stroke beside the eye") << QPoint(7, 13) << false << true;
    QTest::newRow("closed stroke, right end") << QPoint(24, 13) << false << true;
    QTest::newRow("smile, lowest row") << QPoint(15, 26) << true << true;
    QTest::newRow("smile, left end") << QPoint(7, 22) << true << true;
    QTest::newRow("outline top") << QPoint(16, 5) << true << true;
    QTest::newRow("outline left") << QPoint(1, 18) << true << true;
    QTest::newRow("corner") << QPoint(0, 0) << false << false;
    QTest::newRow("middle") << QPoint(16, 18) << false << false;
}

void TestAbout::facePixels()
{
    QFETCH(QPoint, point);
    QFETCH(bool, blackOpen);
    QFETCH(bool, blackClosed);

    AboutForm->faceTimer->stop();
    const QColor panel = AboutForm->contentPanel->palette().color(QPalette::Window);
    const auto check = [&](bool black) {
        const QRgb shown = shownFace().pixel(point);
        QCOMPARE(qAlpha(shown), black ? 255 : 0);
        if (black)
            QCOMPARE(qRgb(qRed(shown), qGreen(shown), qBlue(shown)), qRgb(0, 0, 0));
        // White is not painted: the panel shows through.
        const QImage onPanel = AboutForm->contentPanel->grab().toImage();
        const QColor seen = onPanel.pixelColor(AboutForm->facePicture->pos() + point);
        QCOMPARE(seen, black ? QColor(Qt::black) : panel);
    };

    QCOMPARE(int(FaceState), 1);
    check(blackOpen);
    if (QTest::currentTestFailed())
        return;
    AboutForm->blinkFace();
    QCOMPARE(int(FaceState), 2);
    check(blackClosed);
    if (QTest::currentTestFailed())
        return;
    AboutForm->blinkFace();
    QCOMPARE(int(FaceState), 1);
    check(blackOpen);
}

void TestAbout::dedicationReturnsToItsStoredLook()
{
    AboutForm->show(); // the pointer can reach the dedication only on a shown window
    QLabel* label = AboutForm->dedication;
    QCOMPARE(label->size(), label->sizeHint()); // sized to its text by the first showing
    const QRect stored = label->geometry();
    const QFont storedFont = label->font();
    QCOMPARE(stored.left(), 120);
    QCOMPARE(storedFont.pointSize(), 6);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));

    for (int round = 0; round < 2; ++round) {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 3), label->mapToGlobal(QPointF(5, 3)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(label->font().pointSize(), 10);
        QCOMPARE(label->x(), 100);
        QCOMPARE(label->y(), stored.top());
        QVERIFY(label->width() > stored.width());
        QVERIFY(label->height() > stored.height());

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(label, &leave);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(label->font(), storedFont);
        QCOMPARE(label->geometry(), stored);
    }
}

void TestAbout::links_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("opened");

    const QString mail = QString::fromUtf16(VarnelContactEmail);
    const QString host = QString::fromUtf16(VarnelWebHost);
    QTest::newRow("author: a new mail message")
        << u"authorLink"_s << u"Автор : "_s + QString::fromUtf16(VarnelAuthorName) << u"mailto: "_s + mail
        << u"mailto:"_s + mail;
    QTest::newRow("maker of the pictures: the web site")
        << u"picturesSiteLink"_s << host << u"http://"_s + host + u'/' << u"http://"_s + host + u'/';
}

void TestAbout::links()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, opened);

    auto* link = AboutForm->findChild<QLabel*>(name);
    QVERIFY(link);
    QCOMPARE(link->text(), caption);
    QCOMPARE(link->toolTip(), hint);

    UrlCatcher catcher;
    AboutForm->show(); // clicked in the open window; the modal loop plays no part in a click
    QVERIFY(QTest::qWaitForWindowExposed(AboutForm));
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(catcher.opened.size(), 1);
    QCOMPARE(catcher.opened.first().toString(), opened);
}

// The captions that come from settings.cmake are shown as written, never read as markup.
void TestAbout::settingsAreShownAsWritten()
{
    for (const char* name : {"townAndYear", "creditsNote", "aboutParagraph", "dedication", "picturesSiteLink", "authorLink"}) {
        auto* label = AboutForm->findChild<QLabel*>(QLatin1StringView(name));
        QVERIFY2(label, name);
        QVERIFY2(label->textFormat() == Qt::PlainText, name);
    }
}

void TestAbout::heartCursorOnTheDedication()
{
    const QCursor cursor = AboutForm->dedication->cursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(0, 0));
    const QImage heart = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(heart.size(), QSize(32, 32));
    QCOMPARE(qAlpha(heart.pixel(0, 0)), 0);     // the hot spot lies outside the heart
    QCOMPARE(qAlpha(heart.pixel(15, 28)), 255); // its point
    QCOMPARE(heart.pixel(15, 28), qRgb(0, 0, 0));
    QCOMPARE(heart.pixel(8, 8), qRgb(255, 255, 255)); // inside the left lobe

    QCOMPARE(AboutForm->heartCursor().hotSpot(), QPoint(0, 0));
    QCOMPARE(AboutForm->heartCursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32), heart);
}

void TestAbout::closingTheMainWindowReleasesTheFaces()
{
    QVERIFY(!AboutForm->openEyes().isNull());
    QVERIFY(!AboutForm->closedEyes().isNull());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(form->close());

    QVERIFY(AboutForm->openEyes().isNull());
    QVERIFY(AboutForm->closedEyes().isNull());
    QVERIFY(!AboutForm->faceTimer->isActive());

    // A tick that was already due when the faces went away leaves the face as it was.
    const unsigned char state = FaceState;
    const qint64 shown = AboutForm->facePicture->pixmap().cacheKey();
    AboutForm->blinkFace();
    QCOMPARE(FaceState, state);
    QCOMPARE(AboutForm->facePicture->pixmap().cacheKey(), shown);
}

void TestAbout::escapeDoesNotCloseIt()
{
    bool openAfterEscape = false;
    openAbout([&] {
        QTest::keyClick(AboutForm->accountNumber, Qt::Key_Escape); // the memo has the focus
        QTest::keyClick(AboutForm, Qt::Key_Escape);
        openAfterEscape = AboutForm->isVisible();
    });
    QVERIFY(openAfterEscape);
}

// The descriptions name classic families; every control, the text boxes made while the
// descriptions are read included, asks for one that is installed, so Qt never searches for a
// missing one.
void TestAbout::everyControlAsksForAnInstalledFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (QWidget* window : std::initializer_list<QWidget*> {form.get(), AboutForm}) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (const QWidget* widget : std::as_const(widgets)) {
            const QString family = widget->font().family();
            QVERIFY2(installed.contains(family, Qt::CaseInsensitive),
                qPrintable(widget->objectName() + u": "_s + family));
        }
    }
    QVERIFY(installed.contains(form->resultMemo->fontInfo().family()));
    QVERIFY(installed.contains(AboutForm->accountNumber->fontInfo().family()));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
