// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One search at a time on a thread of its own: only the latest search's result reaches the
// receiver, and no thread outlives the searcher.
#include <QObject>
#include <QTest>

#include <atomic>
#include <latch>
#include <memory>
#include <vector>

#include "backgroundsearch.h"

namespace {

using Search = BackgroundSearch<int>;

// Work that returns `value` once `go` is open, whatever its stop flag says, and tells when it ended.
Search::Work held(int value, std::shared_ptr<std::latch> go, std::shared_ptr<std::latch> ended)
{
    return [=](const std::atomic<bool>*, const Search::Progress&) {
        go->wait();
        ended->count_down();
        return value;
    };
}

} // namespace

class TestBackgroundSearch : public QObject {
    Q_OBJECT

private slots:
    void latestIsDeliveredAndStaleDropped();
    void cancelledSearchDeliversNothing();
    void threadsAreJoinedWhenItGoes();
};

// A search that has ended, its result on the way, is overtaken by a newer one: only the newer
// result arrives, once, and every thread is joined after it.
void TestBackgroundSearch::latestIsDeliveredAndStaleDropped()
{
    QObject receiver;
    std::vector<int> delivered;
    Search search(&receiver, [&](int r) { delivered.push_back(r); });

    const auto open = std::make_shared<std::latch>(0);
    const auto firstEnded = std::make_shared<std::latch>(1);
    search.start(held(1, open, firstEnded));
    firstEnded->wait(); // its result is made and about to be posted, or posted
    QVERIFY(search.running());

    const auto go = std::make_shared<std::latch>(1);
    const auto secondEnded = std::make_shared<std::latch>(1);
    search.start(held(2, go, secondEnded));
    QVERIFY(search.running());
    go->count_down();
    QTRY_VERIFY(!delivered.empty());
    QCoreApplication::processEvents();
    QCOMPARE(delivered, std::vector<int> {2});
    QVERIFY(!search.running());
    // Ended threads are joined whenever a search starts, stops or arrives; the first may still be
    // ending when the second arrives, so keep stopping nothing until it is joined.
    QTRY_COMPARE((search.cancel(), search.threads()), 0);
}

// A search cancelled while it runs sees its stop flag, and its result never arrives.
void TestBackgroundSearch::cancelledSearchDeliversNothing()
{
    QObject receiver;
    int delivered = 0;
    Search search(&receiver, [&](int) { ++delivered; });
    auto sawStop = std::make_shared<std::atomic<bool>>(false);
    auto started = std::make_shared<std::latch>(1);
    search.start([sawStop, started](const std::atomic<bool>* stop, const Search::Progress& progress) {
        progress(1, 10);
        started->count_down();
        while (!*stop)
            std::this_thread::yield();
        *sawStop = true;
        return 7;
    });
    started->wait();
    QTRY_COMPARE(search.total(), 10LL);
    search.cancel();
    QVERIFY(!search.running());
    QCOMPARE(search.total(), 0LL);
    QTRY_VERIFY(*sawStop);
    // The next search's result is the only one to come.
    const auto open = std::make_shared<std::latch>(0);
    search.start(held(8, open, std::make_shared<std::latch>(1)));
    QTRY_VERIFY(!search.running());
    QCoreApplication::processEvents();
    QCOMPARE(delivered, 1);
}

// The searcher goes while its search runs: its destructor raises the flag and waits for the
// thread, so that the work has ended when it returns, and nothing is delivered afterwards.
void TestBackgroundSearch::threadsAreJoinedWhenItGoes()
{
    QObject receiver;
    int delivered = 0;
    auto ended = std::make_shared<std::atomic<int>>(0);
    auto started = std::make_shared<std::latch>(2);
    const auto untilStopped = [ended, started](const std::atomic<bool>* stop, const Search::Progress&) {
        started->count_down();
        while (!*stop)
            std::this_thread::yield();
        ++*ended;
        return 0;
    };
    {
        Search search(&receiver, [&](int) { ++delivered; });
        search.start(untilStopped);
        search.start(untilStopped); // the first is stopped, not waited for
        started->wait();
        QCOMPARE(search.threads(), 2);
    }
    QCOMPARE(ended->load(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(delivered, 0);
}

QTEST_GUILESS_MAIN(TestBackgroundSearch)
#include "tst_backgroundsearch.moc"
