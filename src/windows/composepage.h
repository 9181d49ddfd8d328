// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

#include "compose.h"
#include "pagesearch.h"
#include "reading.h"

namespace Ui {
class ComposePage;
}
class QTreeWidget;

// The page "Составить" of "Подбор номинала": a value made of one to four parts of a set in series
// and in parallel. The search starts 150 ms after the last change (at once on Enter) on a thread
// of its own; a change stops the running one. The answers are listed best first; the chosen
// answer's parts show their colours and codes, and one of them goes to the main window. The parts
// are resistors at first; capacitors and coils are composed alike, their parts showing the codes
// printed on them, and only a resistor goes to the main window.
class ComposePage : public QWidget {
    Q_OBJECT

public:
    explicit ComposePage(QWidget* parent = nullptr);
    ~ComposePage() override;

public slots:
    // What the parts are: the value's unit, the series and their range, the list's reading, the
    // formulas' signs and the parts' markings follow it. Each kind keeps its own typed value.
    void setPartKind(compose::PartKind kind);

signals:
    // The chosen part's colours and band count, for the main window to show.
    void readingAsked(const Reading& reading);

private:
    struct Outcome {
        compose::SetResult set;
        compose::Result result;
    };

    PageSearch<Outcome>::Asked ask();
    PageSearch<Outcome>::Shown show(Outcome outcome);
    void clearAnswers();
    void fillAnswers(QTreeWidget* list, const std::vector<compose::Answer>& answers);
    // The caption of the best of each count says which counts it holds.
    void captionPerCount();
    // The parts of the answer chosen in `from` (the best ten, or the best of each count).
    void showChosenAnswer(QTreeWidget* from);
    void showInMainWindow();

    std::unique_ptr<Ui::ComposePage> ui_;
    compose::PartKind kind_ = compose::PartKind::Resistor;
    std::map<compose::PartKind, QString> typedTargets_; // of the kinds not shown
    QString setNote_;                                   // what the set's choice remarked
    int searchedTolerance_ = 0;
    int shownTolerance_ = 0;                // the tolerance the listed answers were found with
    std::vector<compose::Answer> answers_;  // the best ten
    std::vector<compose::Answer> perCount_; // the best of each count of parts
    // Last, so that it goes first: its threads are joined before anything they report to.
    std::unique_ptr<PageSearch<Outcome>> search_;
};
