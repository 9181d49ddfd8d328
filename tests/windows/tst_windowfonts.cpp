// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the main window and the About window with the fonts the system has (under Wine: with
// and without Wine's own). Every text is drawn in the family its widget asks for, the windows'
// MS Sans Serif in a family that scales (VARNEL_EXPECTED_SANS names it where the run knows which
// fonts the system has), and every caption is whole. VARNEL_WINDOW_PICTURES names a folder for
// pictures of the two windows.

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QTextLayout>

#include <memory>

#include "aboutwindow.h"
#include "fonts.h"
#include "mainwindow.h"

using namespace Qt::StringLiterals;

class WindowFontsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> main;

    QList<QWidget*> windows() const { return {main.get(), main->aboutWindow()}; }

private slots:
    void initTestCase()
    {
        installFontSubstitutes(); // as the program does before it makes its windows
        main = std::make_unique<MainWindow>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        main->aboutWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main->aboutWindow()));
        // Pictures of the two windows, to be looked at, where the run names a folder for them.
        if (const QString folder = qEnvironmentVariable("VARNEL_WINDOW_PICTURES"); !folder.isEmpty()) {
            QVERIFY(main->grab().save(folder + u"/main.png"_s));
            QVERIFY(main->aboutWindow()->grab().save(folder + u"/about.png"_s));
        }
    }

    void cleanupTestCase() { main.reset(); }

    void theSansChosen()
    {
        const QString sans = QFont::substitute(u"MS Sans Serif"_s);
        qInfo("MS Sans Serif is drawn in %s", qPrintable(sans));
        QVERIFY2(QFontDatabase::isSmoothlyScalable(sans), qPrintable(sans));
        const QString expected = qEnvironmentVariable("VARNEL_EXPECTED_SANS");
        if (!expected.isEmpty())
            QCOMPARE(sans.toLower(), expected.toLower());
        const auto* paragraph = main->aboutWindow()->findChild<QLabel*>(u"aboutParagraph"_s);
        QVERIFY(paragraph);
        QCOMPARE(QFontInfo(paragraph->font()).family().toLower(), sans.toLower());
    }

    // Qt draws a family it finds no font behind in a substitute, else in the first font it has
    // for the script.
    void everyTextInTheFamilyAskedFor()
    {
        for (QWidget* window : windows()) {
            QList<QWidget*> widgets = window->findChildren<QWidget*>();
            widgets.prepend(window);
            for (const QWidget* widget : std::as_const(widgets)) {
                const QString asked = widget->font().family();
                const QString drawn = QFontInfo(widget->font()).family();
                const QStringList allowed = QStringList {asked} + QFont::substitutes(asked);
                QVERIFY2(allowed.contains(drawn, Qt::CaseInsensitive),
                    qPrintable(widget->objectName() + u": asks for "_s + asked + u", drawn in "_s + drawn));
            }
        }
    }

    // The donation line wraps beside the account number: its last line must end before it.
    void theDonationLineClearOfTheNumber()
    {
        const auto* line = main->aboutWindow()->findChild<QLabel*>(u"donationNote"_s);
        const auto* number = main->aboutWindow()->findChild<QWidget*>(u"accountNumber"_s);
        QVERIFY(line && number);
        QTextLayout layout(line->text(), line->font());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        layout.beginLayout();
        QTextLine last;
        qreal top = 0;
        for (QTextLine next = layout.createLine(); next.isValid(); next = layout.createLine()) {
            next.setLineWidth(line->contentsRect().width());
            next.setPosition(QPointF(0, top));
            top += next.height();
            last = next;
        }
        layout.endLayout();
        const bool besideTheNumber = last.y() + last.height() > number->y() - line->y();
        QVERIFY2(!besideTheNumber || line->x() + line->contentsRect().x() + last.naturalTextWidth() <= number->x(),
            qPrintable(u"the donation line runs under the number in "_s + QFontInfo(line->font()).family()));
    }

    void everyCaptionWhole()
    {
        for (QWidget* window : windows()) {
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                if (label->text().isEmpty() || !label->isVisible())
                    continue;
                const QString name = label->objectName() + u" ("_s + QFontInfo(label->font()).family() + u')';
                if (label->wordWrap()) {
                    QVERIFY2(label->heightForWidth(label->width()) <= label->height() + 1, qPrintable(name));
                } else {
                    QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(name));
                    QVERIFY2(label->sizeHint().height() <= label->height() + 1, qPrintable(name));
                }
            }
        }
    }
};

QTEST_MAIN(WindowFontsTest)
#include "tst_windowfonts.moc"
