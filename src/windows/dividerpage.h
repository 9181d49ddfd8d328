// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "compose.h"
#include "pagesearch.h"
#include "reading.h"

namespace Ui {
class DividerPage;
}

// The page "Делитель" of "Подбор номинала": a voltage divider of one or two parts an arm from a
// set, for Uвх and Uвых (or their ratio), optionally with its total resistance or its current at
// Uвх. Searched as "Составить" searches: 150 ms after the last change, or at once on Enter.
class DividerPage : public QWidget {
    Q_OBJECT

public:
    explicit DividerPage(QWidget* parent = nullptr);
    ~DividerPage() override;

signals:
    void readingAsked(const Reading& reading);

private:
    struct Outcome {
        compose::SetResult set;
        compose::DividerResult result;
    };

    void followMode();
    // The request as typed, or the line that says what is wrong with it.
    std::optional<compose::DividerRequest> request(QString& problem) const;
    PageSearch<Outcome>::Asked ask();
    PageSearch<Outcome>::Shown show(Outcome outcome);
    void clearAnswers();
    void showChosenAnswer();

    std::unique_ptr<Ui::DividerPage> ui_;
    QString setNote_;
    int searchedTolerance_ = 0;
    int shownTolerance_ = 0;
    std::vector<compose::DividerAnswer> answers_;
    // Last, so that it goes first: its threads are joined before anything they report to.
    std::unique_ptr<PageSearch<Outcome>> search_;
};
