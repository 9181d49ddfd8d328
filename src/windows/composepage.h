// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

#include "backgroundsearch.h"
#include "compose.h"
#include "reading.h"

namespace Ui {
class ComposePage;
}
class BusyBar;

// The page "Составить" of "Подбор номинала": a value made of one to four parts of a set in series
// and in parallel. The search starts 150 ms after the last change (at once on Enter) on a thread
// of its own; a change stops the running one. The answers are listed best first; the chosen
// answer's parts show their colours and codes, and one of them goes to the main window.
class ComposePage : public QWidget {
    Q_OBJECT

public:
    explicit ComposePage(QWidget* parent = nullptr);
    ~ComposePage() override;

    // The controls that show formulas may fall back to another font (letFontsFallBack).
    void letFormulasFallBack();

signals:
    // The chosen part's colours and band count, for the main window to show.
    void readingAsked(const Reading& reading);

private:
    struct Outcome {
        compose::SetResult set;
        compose::Result result;
    };

    void changed();
    void startSearch();
    void arrived(Outcome outcome);
    void showChosenAnswer();
    void showInMainWindow();
    void setResultLine(const QString& text);

    std::unique_ptr<Ui::ComposePage> ui_;
    QTimer debounce_;
    BusyBar* busy_ = nullptr;
    QString setNote_; // what the set's choice remarked
    int searchedTolerance_ = 0;
    int shownTolerance_ = 0; // the tolerance the listed answers were found with
    std::vector<compose::Answer> answers_;
    // Last, so that it goes first: its threads are joined before anything they report to.
    BackgroundSearch<Outcome> search_;
};
