// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

class QProgressBar;

// Shows a progress bar for a search that takes longer than half a second, filled as far as the
// search reports (or moving to and fro before its first report), hidden again when it ends. The
// bar keeps its place while hidden, so the window keeps its size.
class BusyBar : public QObject {
    Q_OBJECT

public:
    // `progress` gives (done, total) of the running search.
    BusyBar(QProgressBar* bar, std::function<std::pair<long long, long long>()> progress);

    void started();
    void ended();

private:
    void look();

    QProgressBar* bar_;
    std::function<std::pair<long long, long long>()> progress_;
    QTimer timer_;
    QElapsedTimer clock_;
};
