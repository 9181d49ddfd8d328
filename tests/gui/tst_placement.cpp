// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "besideplacement.h"

// Where a window opens beside the main window, as frames on a work area; the picture and the
// result of the main window are the areas to keep clear.
class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void opensBeside_data();
    void opensBeside();
};

namespace {

// A main window's frame of 640 × 410 at (x, y): a title bar and menu bar of 42, the picture
// 145 below the client's top, the result 288 below it.
QRect mainAt(int x, int y) { return QRect(x, y, 640, 410); }
QRect pictureOf(const QRect& main) { return QRect(main.left() + 4, main.top() + 42 + 145, 632, 120); }
QRect resultOf(const QRect& main) { return QRect(main.left() + 4, main.top() + 42 + 288, 632, 73); }

} // namespace

void TestPlacement::opensBeside_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("work");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("place");

    const QSize finder(430, 480);
    QTest::newRow("wide screen: right") << mainAt(640, 335) << QRect(0, 0, 1920, 1080) << finder << QPoint(1280, 335);
    QTest::newRow("right, just room") << mainAt(850, 335) << QRect(0, 0, 1920, 1080) << finder << QPoint(1490, 335);
    QTest::newRow("no room right: left") << mainAt(851, 335) << QRect(0, 0, 1920, 1080) << finder << QPoint(421, 335);
    QTest::newRow("right, raised to the bottom")
        << mainAt(10, 700) << QRect(0, 0, 1920, 1080) << finder << QPoint(650, 600);
    QTest::newRow("work area below a panel")
        << mainAt(640, 20) << QRect(0, 40, 1920, 1040) << finder << QPoint(1280, 40);
    QTest::newRow("portrait screen: below")
        << mainAt(220, 755) << QRect(0, 0, 1080, 1920) << finder << QPoint(220, 1165);
    QTest::newRow("below, sides too narrow")
        << mainAt(300, 100) << QRect(0, 0, 1080, 1920) << finder << QPoint(300, 510);
    // The main window centred on 1024 × 768: over it at the right, above the picture's lower
    // part and clear of the result.
    QTest::newRow("small screen: least cover")
        << mainAt(192, 179) << QRect(0, 0, 1024, 768) << finder << QPoint(594, 0);
    // Moved up so that the picture is low: the window fits above it.
    QTest::newRow("least cover, nothing covered")
        << mainAt(192, 340) << QRect(0, 0, 1024, 768) << finder << QPoint(594, 0);
    QTest::newRow("second monitor: right, on it")
        << mainAt(1030, 40) << QRect(1024, 0, 1280, 1024) << finder << QPoint(1670, 40);
    QTest::newRow("larger than the work area")
        << mainAt(100, 100) << QRect(0, 0, 800, 600) << QSize(900, 700) << QPoint(0, 0);
}

void TestPlacement::opensBeside()
{
    QFETCH(QRect, main);
    QFETCH(QRect, work);
    QFETCH(QSize, outer);
    QFETCH(QPoint, place);
    const QPoint got = placeBeside(main, work, outer, {pictureOf(main), resultOf(main)});
    QCOMPARE(got, place);
    const QRect window(got, outer);
    if (outer.width() <= work.width() && outer.height() <= work.height())
        QVERIFY(work.contains(window));
    // The result stays in view wherever the window goes.
    if (work.height() >= 768)
        QVERIFY(!window.intersects(resultOf(main)));
}

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
