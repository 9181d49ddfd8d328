// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QString>

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <vector>

#include "compose.h"

namespace Ui {
class PartSetBox;
}

// The parts a search draws from, as both "Составить" and "Делитель" choose them: a standard series
// between two values, or the user's own list (typed, pasted, or read from and written to a UTF-8
// text file by "Открыть…" and "Сохранить…" only), and their tolerance. Building a large series'
// tables takes a while and cannot be stopped: the set of the latest choice is built once, by the
// first search that needs it, and the searches after it with the same choice wait for that build
// and share it rather than build it again.
class PartSetBox : public QGroupBox {
    Q_OBJECT

public:
    explicit PartSetBox(QWidget* parent = nullptr);
    ~PartSetBox() override;

    // What is chosen now, read on the GUI thread and handed to a search thread.
    struct Choice {
        QString problem; // one plain line when the choice describes no set (a bound that is no value)
        QString note;    // a remark that leaves the set usable (list entries that are not values)
        QString key;     // the same key, the same set
        bool own = false;
        compose::SeriesName series = compose::SeriesName::E24;
        valuecode::Decimal low, high;
        std::vector<valuecode::Decimal> values;
        int toleranceHundredths = 0; // 0: the set's own
        // The set, built by the first thread that asks for it (any thread); others wait for it.
        std::shared_future<compose::SetResult> set;
        std::shared_ptr<const std::atomic<bool>> built; // the set is there already
    };
    Choice choice();

    // The series' bounds as they start out (a page's own defaults).
    void setSeriesRange(const QString& from, const QString& to);

    // What the parts are: the series offered, the bounds' unit and their first values, the list's
    // hint and how its entries are read. Each kind keeps what was typed for it, so that going back
    // to resistors finds their bounds and list as they were left.
    void setPartKind(compose::PartKind kind);
    compose::PartKind partKind() const { return kind_; }

    // The tolerance the parts are coded with: the one chosen, else the set's own.
    int toleranceHundredths(const Choice& choice) const;

signals:
    // Anything that changes the choice.
    void changed();
    // A list file could not be read or written, or was: one plain Russian line.
    void fileMessage(const QString& line);

private:
    void openList();
    void saveList();
    void followMode();
    // "Допуск"'s first choice says what tolerance the parts have when none is chosen.
    void nameOwnTolerance();
    // Where "Открыть…" and "Сохранить…" start: the folder of the list last opened or saved, at
    // first the user's documents (or home). Not the current folder, which for a program started
    // from a menu or a terminal anywhere may be one the user cannot write.
    QString listFolder() const;
    void rememberFolderOf(const QString& path);

    // The series box lists what the kind offers, the given one chosen (or E24 where it is not offered).
    void offerSeries(compose::SeriesName chosen);

    // What was typed for a kind while another is shown.
    struct Typed {
        QString from, to, list;
        compose::SeriesName series = compose::SeriesName::E24;
    };

    std::unique_ptr<Ui::PartSetBox> ui_;
    compose::PartKind kind_ = compose::PartKind::Resistor;
    std::map<compose::PartKind, Typed> typed_;
    QString listFolder_;
    QString keptKey_;
    std::shared_future<compose::SetResult> kept_;
    std::shared_ptr<std::atomic<bool>> keptBuilt_;
};
