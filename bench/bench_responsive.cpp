// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How promptly "Подбор номинала" answers while its heaviest search runs: "Составить" on E192 from
// 0,01 Ом to 1 ГОм, up to four parts, the first target (its tables built on the way) and then later
// ones. While each search runs, the window's thread is asked every 5 ms: a timer's lateness, and
// the time a posted event waits before the thread takes it (keys and clicks wait in that queue).
// Prints the worst and the 99th percentile of both, and each search's time.
//   bench_responsive [later targets, default 5]

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "valuefinderwindow.h"

using namespace Qt::StringLiterals;

namespace {

// Receives the posted probes and notes how long each waited.
class Probe : public QObject {
public:
    std::vector<double> waits;
    QElapsedTimer clock;
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        waits.push_back(static_cast<double>(clock.nsecsElapsed() - static_cast<PostedAt*>(e)->at) / 1e6);
        return true;
    }
    struct PostedAt : QEvent {
        explicit PostedAt(qint64 postedAt)
            : QEvent(QEvent::User)
            , at(postedAt)
        {
        }
        qint64 at;
    };
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

template <typename T>
T* part(QObject* in, const char* name)
{
    T* w = in->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int later = argc > 1 ? std::atoi(argv[1]) : 5;
    QWidget mainWindow;
    ValueFinderWindow finder(&mainWindow);
    finder.show();
    if (!QTest::qWaitForWindowExposed(&finder))
        qFatal("the window did not show");
    // The page is made when its tab is first shown.
    part<QTabWidget>(&finder, "pages")->setCurrentWidget(part<QWidget>(&finder, "composeTab"));
    QWidget* page = part<QWidget>(&finder, "composeTab");
    auto* setBox = part<QWidget>(page, "composeSetBox");
    part<QRadioButton>(setBox, "seriesButton")->setChecked(true);
    auto* series = part<QComboBox>(setBox, "seriesBox");
    series->setCurrentIndex(series->findText(u"E192"_s));
    part<QLineEdit>(setBox, "fromEdit")->setText(u"0,01"_s);
    part<QLineEdit>(setBox, "toEdit")->setText(u"1G"_s);
    part<QSpinBox>(page, "maxPartsBox")->setValue(4);
    auto* target = part<QLineEdit>(page, "targetEdit");
    auto* result = part<QLabel>(page, "composeResult");

    const QStringList targets = QStringList {u"4,045k"_s, u"1,04"_s, u"27,3k"_s, u"1,5M"_s, u"0,333"_s, u"12,34"_s,
        u"56,78M"_s, u"2,092"_s, u"592,1"_s, u"20,75k"_s}
                                    .mid(0, 1 + later);
    std::printf("| figure | value |\n|---|---|\n");
    for (int i = 0; i < targets.size(); ++i) {
        Probe probe;
        probe.clock.start();
        std::vector<double> late;
        QElapsedTimer sinceTick;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            late.push_back(std::max(0.0, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6 - 5.0));
            sinceTick.restart();
            QCoreApplication::postEvent(&probe, new Probe::PostedAt(probe.clock.nsecsElapsed()));
        });
        result->setText(QString());
        target->setFocus();
        target->setText(targets[i]);
        QElapsedTimer search;
        search.start();
        QTest::keyClick(target, Qt::Key_Return);
        sinceTick.start();
        tick.start();
        // The search's own line ("Лучшее: …") replaces "Готовлю таблицы…" or nothing when it is done.
        while (!result->text().startsWith(u"Лучш"_s))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const double searchMs = static_cast<double>(search.nsecsElapsed()) / 1e6;
        tick.stop();
        QCoreApplication::processEvents();
        std::printf("| %s: search %s, %.0f ms; timer lateness worst / 99th percentile | %.1f / %.1f ms |\n",
            qPrintable(targets[i]), i == 0 ? "with its tables" : "later", searchMs,
            late.empty() ? 0 : *std::max_element(late.begin(), late.end()), percentile(late, 0.99));
        std::printf("| %s: a posted event's wait, worst / 99th percentile (%zu events) | %.1f / %.1f ms |\n",
            qPrintable(targets[i]), probe.waits.size(),
            probe.waits.empty() ? 0 : *std::max_element(probe.waits.begin(), probe.waits.end()),
            percentile(probe.waits, 0.99));
    }
    return 0;
}
