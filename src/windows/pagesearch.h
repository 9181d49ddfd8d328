// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

#include "backgroundsearch.h"
#include "busybar.h"
#include "partslist.h"

// What the pages "Составить" and "Делитель" do alike around their searches. A change starts the
// search 150 ms after the last one (Enter at once) on a thread of its own and stops the running
// one; while it runs the result line says "Ищу…" and the busy bar shows how far it is. A page
// supplies what is asked (or the line that says why nothing can be) and shows what arrives. A
// refusal, the page's own or the search's, takes the answers away, so that nothing shown looks like
// the answer to what is asked now.
template <typename Outcome>
class PageSearch {
public:
    using Work = typename BackgroundSearch<Outcome>::Work;
    using Progress = typename BackgroundSearch<Outcome>::Progress;

    // What is asked now: the work for the search's thread, or the line that says why there is none.
    struct Asked {
        QString problem;
        QString waitLine; // what the result line says while it runs (empty: "Ищу…")
        Work work;
    };
    // What the page made of what arrived: the result line, and whether it refuses.
    struct Shown {
        QString line;
        bool refused = false;
    };

    struct Page {
        QLabel* resultLine = nullptr;
        QProgressBar* busyBar = nullptr;
        std::function<Asked()> ask;
        // Shows the answers and says what to write; given a refusal, shows nothing.
        std::function<Shown(Outcome)> show;
        // Takes every answer away (the lists, the chosen answer's parts, its button).
        std::function<void()> clear;
    };

    static constexpr int DebounceMs = 150;

    // `owner` is the page: it receives the results and owns the timer's connections.
    PageSearch(QObject* owner, Page page)
        : page_(std::move(page))
        , search_(owner, [this](Outcome outcome) { arrived(std::move(outcome)); })
    {
        busy_ = std::make_unique<BusyBar>(page_.busyBar, [this] { return std::pair(search_.done(), search_.total()); });
        debounce_.setSingleShot(true);
        debounce_.setInterval(DebounceMs);
        QObject::connect(&debounce_, &QTimer::timeout, owner, [this] { startNow(); });
    }
    PageSearch(const PageSearch&) = delete;
    PageSearch& operator=(const PageSearch&) = delete;

    // Something asked changed: the running search answers what is no longer asked.
    void changed()
    {
        search_.cancel();
        busy_->ended();
        debounce_.start();
    }

    void startNow()
    {
        debounce_.stop();
        search_.cancel();
        busy_->ended();
        Asked asked = page_.ask();
        if (!asked.problem.isEmpty() || !asked.work) {
            refuse(asked.problem);
            return;
        }
        showResultLine(page_.resultLine, asked.waitLine.isEmpty() ? QStringLiteral("Ищу…") : asked.waitLine);
        search_.start(std::move(asked.work));
        busy_->started();
    }

    // A line about something else than the answers (a list file read or written).
    void tell(const QString& line) { showResultLine(page_.resultLine, line); }

    bool running() const { return search_.running(); }

private:
    void refuse(const QString& line)
    {
        page_.clear();
        showResultLine(page_.resultLine, line);
    }

    void arrived(Outcome outcome)
    {
        busy_->ended();
        Shown shown = page_.show(std::move(outcome));
        if (shown.refused)
            refuse(shown.line);
        else
            showResultLine(page_.resultLine, shown.line);
    }

    Page page_;
    QTimer debounce_;
    std::unique_ptr<BusyBar> busy_;
    // Last, so that it goes first: its threads are joined before anything they report to.
    BackgroundSearch<Outcome> search_;
};
