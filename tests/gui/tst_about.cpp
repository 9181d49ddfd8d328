// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "aboutwindow.h"
#include "fonts.h"
#include "mainwindow.h"
#include "mainwindow_driver.h"
#include "urlcatcher.h"
#include "varnel_settings.h"

using namespace Qt::StringLiterals;
using ShownFace = AboutWindow::ShownFace;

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
    void madeOnFirstUse();
    void faceChangesWhileHidden();
    void faceContinuesFromTheMainWindowsSetUp_data();
    void faceContinuesFromTheMainWindowsSetUp();
    void tickWithoutAShownFaceChangesNothing_data();
    void tickWithoutAShownFaceChangesNothing();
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

    AboutWindow* about() const { return form->aboutWindow(); }

    std::unique_ptr<TestedMainWindow> form;
};

void TestAbout::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutes(); // as the program does before it makes its windows
}

void TestAbout::init()
{
    QVERIFY(setUpMainWindow(form, Shown::No));
    QVERIFY(about());
    QVERIFY(!about()->isVisible());
}

void TestAbout::cleanup()
{
    const QPointer<AboutWindow> window = about();
    form.reset();
    QVERIFY(window.isNull()); // it goes with the main window
}

void TestAbout::openAbout(const std::function<void()>& whileOpen)
{
    bool ran = false;
    QTimer::singleShot(0, about(), [&] {
        ran = true;
        whileOpen();
        about()->close();
    });
    form->aboutAction->trigger();
    QVERIFY(ran);
    QVERIFY(!about()->isVisible());
}

void TestAbout::openingAgainKeepsTheNumberAndSelection()
{
    const QString number = QString::fromUtf16(VarnelDonationNumber);
    bool modal = false;
    QWidget* focus = nullptr;
    QString text;
    QString selected;
    openAbout([&] {
        modal = QApplication::activeModalWidget() == about();
        // Waited for as a state: on Wayland, qWaitForWindowActive only waits for exposure.
        if (QTest::qWaitFor([this] { return QApplication::activeWindow() == about(); }))
            focus = QApplication::focusWidget();
        text = form->about().accountNumber->toPlainText();
        selected = form->about().accountNumber->textCursor().selectedText();
        // The user selects a part of the number.
        QTextCursor cursor = form->about().accountNumber->textCursor();
        cursor.setPosition(2);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        form->about().accountNumber->setTextCursor(cursor);
    });
    QVERIFY(modal);
    QCOMPARE(focus, form->about().accountNumber);
    QCOMPARE(text, number);
    QCOMPARE(selected, number);

    openAbout([&] {
        text = form->about().accountNumber->toPlainText();
        selected = form->about().accountNumber->textCursor().selectedText();
    });
    QCOMPARE(text, number);
    QCOMPARE(selected, number.mid(2, 4));
    QCOMPARE(
        form->about().donationNote->text(), u"Для благодарных пользователей номер моего кошелька на Яндекс.Деньги:"_s);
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
        firstFrame = about()->frameGeometry();
        about()->move(leftAt); // the user drags it away
    });
    QCOMPARE(about()->size(), QSize(353, 410));
    QCOMPARE(firstFrame.left(), qMax(0, mainFrame.left() + (mainFrame.width() - firstFrame.width()) / 2));
    QCOMPARE(firstFrame.top(), qMax(0, mainFrame.top() + (mainFrame.height() - firstFrame.height()) / 2));

    form->move(mainMovedTo);
    QPoint secondAt;
    openAbout([&] { secondAt = about()->frameGeometry().topLeft(); });
    QCOMPARE(secondAt, leftAt);
}

namespace {

QImage shownFace(AboutWindow* about)
{
    return AboutParts(about).facePicture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestAbout::madeOnFirstUse()
{
    TestedMainWindow fresh;
    QCOMPARE(fresh.findChild<AboutWindow*>(), nullptr);
    AboutWindow* opened = nullptr;
    bool visible = false;
    QTimer::singleShot(0, &fresh, [&] {
        opened = fresh.findChild<AboutWindow*>();
        if (opened) {
            visible = opened->isVisible();
            opened->close();
        }
    });
    fresh.aboutAction->trigger();
    QVERIFY(opened);
    QVERIFY(visible);
    QVERIFY(!opened->isVisible());
    QCOMPARE(fresh.aboutWindow(), opened); // kept, not made again
    QCOMPARE(fresh.findChildren<AboutWindow*>().size(), 1);
}

void TestAbout::faceChangesWhileHidden()
{
    QVERIFY(!about()->isVisible());
    // Made just now, it shows the face of the main window's first second, unless this machine
    // took more than a second since then.
    const int first = int(about()->shownFace());
    const int second = first == 1 ? 2 : 1;
    const QPoint openEye(10, 13);
    const auto eyeAlpha = [](int state) { return state == 1 ? 255 : 0; };
    QCOMPARE(qAlpha(shownFace(about()).pixel(openEye)), eyeAlpha(first));

    QTRY_COMPARE_WITH_TIMEOUT(int(about()->shownFace()), second, 1500);
    QCOMPARE(qAlpha(shownFace(about()).pixel(openEye)), eyeAlpha(second));
    QTRY_COMPARE_WITH_TIMEOUT(int(about()->shownFace()), first, 1500);
    QCOMPARE(qAlpha(shownFace(about()).pixel(openEye)), eyeAlpha(first));
}

void TestAbout::faceContinuesFromTheMainWindowsSetUp_data()
{
    QTest::addColumn<int>("running"); // milliseconds since the main window was set up
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("nextTickWithin");

    QTest::newRow("made at once") << 0 << 1 << 1000;
    QTest::newRow("end of the first second") << 999 << 1 << 1;
    QTest::newRow("second second starts") << 1000 << 2 << 1000;
    QTest::newRow("in the second second") << 1500 << 2 << 500;
    QTest::newRow("in the third second") << 2300 << 1 << 700;
    QTest::newRow("an hour and half a second in") << 3'600'500 << 1 << 500;
}

void TestAbout::faceContinuesFromTheMainWindowsSetUp()
{
    QFETCH(int, running);
    QFETCH(int, state);
    QFETCH(int, nextTickWithin);

    AboutWindow window;
    window.blinkAsIfRunningFor(running);
    const AboutParts parts(&window);
    QCOMPARE(int(window.shownFace()), state);
    QCOMPARE(qAlpha(shownFace(&window).pixel(QPoint(10, 13))), state == 1 ? 255 : 0);
    QVERIFY(parts.faceTimer->isActive());
    // A coarse timer, as the face's is, may fire up to 5 % of its interval late.
    const int remaining = parts.faceTimer->remainingTime();
    QVERIFY2(remaining <= nextTickWithin + nextTickWithin / 20, qPrintable(QString::number(remaining)));

    // After that tick, whole seconds again.
    QTRY_COMPARE_WITH_TIMEOUT(int(window.shownFace()), state == 1 ? 2 : 1, nextTickWithin + 500);
    QCOMPARE(parts.faceTimer->interval(), 1000);
    QVERIFY(parts.faceTimer->isActive());
}

void TestAbout::tickWithoutAShownFaceChangesNothing_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("before the window is set up") << 0;
    QTest::newRow("three") << 3;
    QTest::newRow("largest byte") << 255;
}

void TestAbout::tickWithoutAShownFaceChangesNothing()
{
    QFETCH(int, state);
    form->about().faceTimer->stop();
    const qint64 before = form->about().facePicture->pixmap().cacheKey();
    about()->setShownFace(ShownFace(state));
    about()->blinkFace();
    QCOMPARE(int(about()->shownFace()), state);
    QCOMPARE(form->about().facePicture->pixmap().cacheKey(), before);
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

    form->about().faceTimer->stop();
    const QColor panel = form->about().contentPanel->palette().color(QPalette::Window);
    const auto check = [&](bool black) {
        const QRgb shown = shownFace(about()).pixel(point);
        QCOMPARE(qAlpha(shown), black ? 255 : 0);
        if (black)
            QCOMPARE(qRgb(qRed(shown), qGreen(shown), qBlue(shown)), qRgb(0, 0, 0));
        // White is not painted: the panel shows through.
        const QImage onPanel = form->about().contentPanel->grab().toImage();
        const QColor seen = onPanel.pixelColor(form->about().facePicture->pos() + point);
        QCOMPARE(seen, black ? QColor(Qt::black) : panel);
    };

    QCOMPARE(about()->shownFace(), ShownFace::OpenEyes);
    check(blackOpen);
    if (QTest::currentTestFailed())
        return;
    about()->blinkFace();
    QCOMPARE(about()->shownFace(), ShownFace::ClosedEyes);
    check(blackClosed);
    if (QTest::currentTestFailed())
        return;
    about()->blinkFace();
    QCOMPARE(about()->shownFace(), ShownFace::OpenEyes);
    check(blackOpen);
}

void TestAbout::dedicationReturnsToItsStoredLook()
{
    about()->show(); // the pointer can reach the dedication only on a shown window
    QLabel* label = form->about().dedication;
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

    auto* link = about()->findChild<QLabel*>(name);
    QVERIFY(link);
    QCOMPARE(link->text(), caption);
    QCOMPARE(link->toolTip(), hint);

    UrlCatcher catcher;
    about()->show(); // clicked in the open window; the modal loop plays no part in a click
    QVERIFY(QTest::qWaitForWindowExposed(about()));
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(catcher.opened.size(), 1);
    QCOMPARE(catcher.opened.first().toString(), opened);
}

// The captions that come from settings.cmake are shown as written, never read as markup.
void TestAbout::settingsAreShownAsWritten()
{
    for (const char* name :
        {"townAndYear", "creditsNote", "aboutParagraph", "dedication", "picturesSiteLink", "authorLink"}) {
        auto* label = about()->findChild<QLabel*>(QLatin1StringView(name));
        QVERIFY2(label, name);
        QVERIFY2(label->textFormat() == Qt::PlainText, name);
    }
}

void TestAbout::heartCursorOnTheDedication()
{
    const QCursor cursor = form->about().dedication->cursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(0, 0));
    const QImage heart = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(heart.size(), QSize(32, 32));
    QCOMPARE(qAlpha(heart.pixel(0, 0)), 0);     // the hot spot lies outside the heart
    QCOMPARE(qAlpha(heart.pixel(15, 28)), 255); // its point
    QCOMPARE(heart.pixel(15, 28), qRgb(0, 0, 0));
    QCOMPARE(heart.pixel(8, 8), qRgb(255, 255, 255)); // inside the left lobe

    QCOMPARE(about()->heartCursor().hotSpot(), QPoint(0, 0));
    QCOMPARE(about()->heartCursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32), heart);
}

void TestAbout::closingTheMainWindowReleasesTheFaces()
{
    QVERIFY(!about()->openEyes().isNull());
    QVERIFY(!about()->closedEyes().isNull());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(form->close());

    QVERIFY(about()->openEyes().isNull());
    QVERIFY(about()->closedEyes().isNull());
    QVERIFY(!form->about().faceTimer->isActive());

    // A tick that was already due when the faces went away leaves the face as it was.
    const ShownFace face = about()->shownFace();
    const qint64 shown = form->about().facePicture->pixmap().cacheKey();
    about()->blinkFace();
    QCOMPARE(about()->shownFace(), face);
    QCOMPARE(form->about().facePicture->pixmap().cacheKey(), shown);

    // Made only after the main window has closed, it holds no faces either.
    TestedMainWindow closedFirst;
    QVERIFY(closedFirst.close());
    QVERIFY(closedFirst.aboutWindow()->openEyes().isNull());
    QVERIFY(!closedFirst.about().faceTimer->isActive());
}

void TestAbout::escapeDoesNotCloseIt()
{
    bool openAfterEscape = false;
    openAbout([&] {
        QTest::keyClick(form->about().accountNumber, Qt::Key_Escape); // the memo has the focus
        QTest::keyClick(about(), Qt::Key_Escape);
        openAfterEscape = about()->isVisible();
    });
    QVERIFY(openAfterEscape);
}

// The descriptions name classic families; every control, the text boxes made while the
// descriptions are read included, asks for one that is installed, so Qt never searches for a
// missing one.
void TestAbout::everyControlAsksForAnInstalledFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (QWidget* window : std::initializer_list<QWidget*> {form.get(), about()}) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (const QWidget* widget : std::as_const(widgets)) {
            const QString family = widget->font().family();
            QVERIFY2(
                installed.contains(family, Qt::CaseInsensitive), qPrintable(widget->objectName() + u": "_s + family));
        }
    }
    QVERIFY(installed.contains(form->resultMemo->fontInfo().family()));
    QVERIFY(installed.contains(form->about().accountNumber->fontInfo().family()));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
