// SPDX-License-Identifier: GPL-3.0-or-later
// The menus and their shortcuts and access keys, the picture panel's pop-up menu, the links and
// the notice that turns on the contact label, with the real nominal library behind the main window.

#include <QClipboard>
#include <QFileDialog>
#include <QMenuBar>
#include <QTest>

#include <memory>

#include "aboutwindow.h"
#include "mainwindow.h"
#include "mainwindow_driver.h"
#include "notice.h"
#include "qtsetup.h"
#include "urlcatcher.h"
#include "varnel_settings.h"
#include "whenmodal.h"

using namespace Qt::StringLiterals;

class MenusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form;

    // The picture panel copied at the screen's pixel density: 632 × 120 at 100 %.
    QSize pictureInPixels() const { return (QSizeF(632, 120) * form->devicePixelRatio()).toSize(); }

private slots:
    void initTestCase() { setUpAsTheProgram(); }

    void init()
    {
        form = std::make_unique<MainWindow>();
        QVERIFY(showActive(form.get()));
        QGuiApplication::clipboard()->clear();
    }

    void cleanup() { form.reset(); }

    void shortcutsOpenTheirWindows()
    {
        bool saveShown = false;
        whenModal<QFileDialog>([&](QFileDialog* d) {
            saveShown = true;
            d->reject();
        });
        QTest::keyClick(form.get(), Qt::Key_F12, Qt::ShiftModifier);
        QVERIFY(saveShown);

        form->activateWindow(); // no window manager hands the focus back here
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        QString aboutTitle;
        whenModal<QDialog>([&](QDialog* d) {
            aboutTitle = d->windowTitle();
            d->close();
        });
        QTest::keyClick(form.get(), Qt::Key_F2);
        QCOMPARE(aboutTitle, u"О программе"_s);
    }

    void menus()
    {
        const QList<QAction*> bar = form->mainMenu->actions();
        QCOMPARE(bar.size(), 4);
        // Each level gives every item the first letter of its caption that no earlier item took.
        QCOMPARE(bar[0]->text(), u"&Файл"_s);
        QCOMPARE(bar[1]->text(), u"&Дополнительная информация "_s);
        QCOMPARE(bar[2]->text(), u"&О программе"_s);
        QCOMPARE(bar[2]->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(bar[3]->text(), u"&Подбор номинала"_s);
        QCOMPARE(bar[3]->shortcut(), QKeySequence(Qt::Key_F3));
        QStringList file;
        for (const QAction* a : form->fileMenu->actions()) {
            file << a->text() + u'|' + a->shortcut().toString();
            QVERIFY(!a->icon().isNull());
            QCOMPARE(a->icon().availableSizes().value(0), QSize(32, 32));
        }
        QCOMPARE(file,
            (QStringList {u"&Копировать форму|Ctrl+A"_s, u"К&опировать изображение в буфер|Ctrl+C"_s,
                u"&Сохранить в файле|Shift+F12"_s, u"&Выход|"_s}));
    }

    void accessKeys()
    {
        // Alt+Ф opens "Файл"; its "о" then picks "Копировать изображение в буфер".
        QTest::sendKeyEvent(QTest::Click, form.get(), Qt::Key(u'Ф'), u"ф"_s, Qt::AltModifier);
        QTRY_VERIFY(form->fileMenu->isVisible());
        QTest::sendKeyEvent(QTest::Click, form->fileMenu, Qt::Key(u'О'), u"о"_s, Qt::NoModifier);
        QTRY_VERIFY(!form->fileMenu->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->image().size(), pictureInPixels());
    }

    // Into the menu bar by keyboard: Alt pressed and released alone highlights the first item and
    // opens nothing, so no menu takes the keyboard from keys typed ahead; F10 opens the first menu.
    // Either way Right goes to "Дополнительная информация" and Return runs it.
    void keyboardIntoTheMenuBar_data()
    {
        QTest::addColumn<bool>("byF10");
        QTest::newRow("lone Alt") << false;
        QTest::newRow("F10") << true;
    }

    void keyboardIntoTheMenuBar()
    {
        QFETCH(bool, byF10);
        auto* bar = form->findChild<QMenuBar*>();
        QVERIFY(bar);
        const QList<QAction*> items = bar->actions();
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused && focused != bar);
        if (byF10) {
            QTest::keyClick(focused, Qt::Key_F10);
            QTRY_VERIFY(items[0]->menu()->isVisible());
        } else {
            QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(focused, Qt::Key_Alt, Qt::NoModifier);
            QCOMPARE(QApplication::focusWidget(), bar);
            QVERIFY(!items[0]->menu()->isVisible());
        }
        QCOMPARE(bar->activeAction(), items[0]);

        QTest::keyClick(byF10 ? static_cast<QWidget*>(items[0]->menu()) : bar, Qt::Key_Right);
        QCOMPARE(bar->activeAction(), items[1]);
        QTRY_VERIFY(!items[0]->menu()->isVisible());
        UrlCatcher catcher;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(catcher.opened.size(), 1);
        QVERIFY(catcher.opened[0].toLocalFile().endsWith(u"/doc/Варнел.doc"_s));
        if (!byF10) // Qt's keyboard mode gives it back; after F10 nothing holds it
            QTRY_COMPARE(QApplication::focusWidget(), focused);
    }

    void popupMenuOnThePicturePanel()
    {
        const QPoint at = form->picturePanel->mapTo(form.get(), QPoint(20, 60));
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
        QTRY_VERIFY(form->pictureMenu->isVisible());
        QStringList texts;
        for (const QAction* a : form->pictureMenu->actions())
            texts << a->text();
        QCOMPARE(texts, (QStringList {u"&Копировать в буфер"_s, u"&Выход"_s}));

        QTest::keyClick(form->pictureMenu, Qt::Key_Escape);
        QTRY_VERIFY(!form->pictureMenu->isVisible());
        if (QGuiApplication::platformName() == u"wayland") {
            // No input reaches a headless compositor, so every selection the program offers carries
            // the same serial and the compositor keeps the first one: clearing the clipboard does not
            // empty it there. What the program itself offers is then the check.
            QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());
        } else {
            QVERIFY(QGuiApplication::clipboard()->image().isNull());
        }
        QVERIFY(form->isVisible());

        form->pictureMenu->actions().at(0)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), pictureInPixels());
        form->pictureMenu->actions().at(1)->trigger();
        QVERIFY(!form->isVisible());
    }

    void exitFromTheFileMenu()
    {
        form->exitAction->trigger();
        QVERIFY(!form->isVisible());
        QVERIFY(form->stripPictures[0].isNull());
    }

    void links()
    {
        UrlCatcher catcher;
        QTest::mouseClick(form->radioPortalLink, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseClick(form->searchEngineLink, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseClick(form->siteLink, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(form->noticeLink, Qt::LeftButton, {}, QPoint(5, 5));
        form->helpAction->trigger();
        QCOMPARE(catcher.opened.size(), 5);
        QCOMPARE(catcher.opened[0], QUrl(u"http://"_s + QString::fromUtf16(VarnelHamHost)));
        QCOMPARE(catcher.opened[1], QUrl(u"http://"_s + QString::fromUtf16(VarnelSearchHost)));
        QCOMPARE(catcher.opened[2].toString(), u"http://"_s + QString::fromUtf16(VarnelWebHost) + u'/');
        QCOMPARE(catcher.opened[3].toString(), u"mailto:"_s + QString::fromUtf16(VarnelContactEmail));
        QCOMPARE(catcher.opened[4], QUrl::fromLocalFile(form->programDir + u"doc/Варнел.doc"_s));
        QCOMPARE(form->siteLink->text(), QString::fromUtf16(VarnelWebHost));
        QCOMPARE(form->noticeLink->toolTip(), u"mailto: "_s + QString::fromUtf16(VarnelContactEmail));
    }

    void aDoubleClickOnALinkPictureOpensOnce()
    {
        UrlCatcher catcher;
        const QPoint at(10, 10);
        QTest::mousePress(form->radioPortalLink, Qt::LeftButton, {}, at);
        QTest::mouseRelease(form->radioPortalLink, Qt::LeftButton, {}, at);
        // The second press of a double click arrives as a double-click event.
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), form->radioPortalLink->mapToGlobal(QPointF(at)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->radioPortalLink, &twice);
        QTest::mouseRelease(form->radioPortalLink, Qt::LeftButton, {}, at);
        QCOMPARE(catcher.opened.size(), 1);
    }

    // The bar and the menus that drop from it or pop up on the picture panel write in one font,
    // the desktop's menu font, whatever the window's own.
    void menusShareTheDesktopsMenuFont_data()
    {
        QTest::addColumn<QFont>("menuFont"); // the desktop's, if set
        QTest::newRow("as the platform gives it") << QFont();
        QFont larger(u"DejaVu Sans"_s);
        larger.setPointSize(13);
        QTest::newRow("a larger one") << larger;
    }

    void menusShareTheDesktopsMenuFont()
    {
        QFETCH(QFont, menuFont);
        const QFont before = QApplication::font("QMenu");
        if (menuFont != QFont())
            QApplication::setFont(menuFont, "QMenu");
        form = std::make_unique<MainWindow>();
        new AboutWindow(form.get());
        QVERIFY(showActive(form.get()));
        const QFont expected = QApplication::font("QMenu");
        QApplication::setFont(before, "QMenu");
        for (const QWidget* menu :
            std::initializer_list<const QWidget*> {form->mainMenu, form->fileMenu, form->pictureMenu}) {
            QCOMPARE(menu->font().pointSizeF(), expected.pointSizeF());
            QCOMPARE(QFontInfo(menu->font()).family(), QFontInfo(expected).family());
            QCOMPARE(QFontInfo(menu->font()).pixelSize(), QFontInfo(form->fileMenu->font()).pixelSize());
        }
    }

    void theNotice()
    {
        const QString notice = noticeText();
        const int width = form->noticeLink->width();
        form->scrollNotice();
        QVERIFY(form->noticeLink->text().startsWith(u"есто для вашей рекламы"_s));
        QVERIFY(form->noticeLink->text().endsWith(u'М'));
        for (int i = 1; i < notice.size(); ++i)
            form->scrollNotice();
        QCOMPARE(form->noticeLink->text(), notice);
        QCOMPARE(form->noticeLink->width(), width);
        QCOMPARE(form->noticeLink->toolTip(), u"mailto: "_s + QString::fromUtf16(VarnelContactEmail));
    }
};

QTEST_MAIN(MenusTest)
#include "tst_menus.moc"
