// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "coding.h"

#include "ui_valuefinderwindow.h"

// What the main window reads at the moment: its band count, the bandSlots its boxes have chosen
// (0 for a box with nothing chosen) and the text it shows.
struct MainReading {
    int bandCount = 4;
    std::array<int, 6> bandSlots {};
    QString text;
};

// "Подбор номинала": the colours of a typed value, shown in the main window on request, the
// value of a code printed on a resistor without bands, and a check of the main window's reading
// (its standard series, the limits of its tolerance, the codes that mark it and the bands read
// from the other end). Not modal; closed by its close box or Escape. The window that makes it
// places it.
class ValueFinderWindow : public QDialog, public Ui::ValueFinderWindow {
    Q_OBJECT

public:
    using ReadingSource = std::function<MainReading()>;
    // Switches the main window to the band count and picks each colour as a user would.
    using Applier = std::function<void(int bandCount, const std::array<int, 6>& bandSlots)>;

    ValueFinderWindow(QWidget* mainWindow, ReadingSource reading, Applier apply);
    ~ValueFinderWindow() override;

    // The coding of what is typed, with the chosen tolerance, coefficient and band count.
    valuecode::Coding coding() const;

public slots:
    // The check group follows the main window's reading.
    void followReading();
    void showInMainWindow();
    // A code printed on the resistor, read into "Номинал" (and "Допуск" where it tells one).
    void useSmdCode();

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateColors();
    void updateSmdReading();

    ReadingSource reading_;
    Applier apply_;
};
