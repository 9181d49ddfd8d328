// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "coding.h"
#include "markings.h"
#include "reading.h"

class QComboBox;
class QLabel;
class QScrollArea;

namespace Ui {
class ValueFinderWindow;
}

// "Подбор номинала": the colours of a typed value, which it asks the main window to show, the
// value of a code printed on a resistor without bands, and a check of the main window's reading
// (its standard series, the limits of its tolerance, the codes that mark it and the bands read
// from the other end). Above its pages the kind of part: for capacitors and coils the first page
// reads their markings and gives the markings of the typed value instead, and for coils the
// value of colour bands picked in five boxes. Its other pages make a
// value of parts, a divider, and read a photo's bands. Not modal; closed by its close box or
// Escape. The window that makes it places it.
class ValueFinderWindow : public QDialog {
    Q_OBJECT

public:
    explicit ValueFinderWindow(QWidget* mainWindow);
    ~ValueFinderWindow() override;

    // The kind of part chosen above the pages; a resistor when the window opens.
    markings::PartKind partKind() const;

public slots:
    // The check group follows the main window's reading.
    void showReading(const Reading& reading);

signals:
    // The typed value's colours and band count, for the main window to show (its text is empty).
    void readingAsked(const Reading& reading);
    // Another kind of part was chosen, by the user or by code.
    void partKindChanged(markings::PartKind kind);

private slots:
    void updateColors();
    void showInMainWindow();
    void updateSmdReading();
    // A code printed on the resistor, read into "Номинал" (and "Допуск" where it tells one).
    void useSmdCode();
    // Shows what applies to the chosen kind and hides the rest.
    void applyPartKind();
    void updateMarkingReadings();
    void updateValueMarkings();
    // The coil's colour bands picked in the band boxes, read.
    void updateCoilBands();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "Составить", "Делитель" or "Фото" in its tab, made the first time the tab shows.
    void makePage(QWidget* tab);
    static QScrollArea* scrolled(QWidget* page);
    // The size the window opens with, within the screen.
    QSize openingSize() const;
    // The coding of what is typed, with the chosen tolerance, coefficient and band count.
    valuecode::Coding coding() const;

    // A coil's bands are picked here, as many as the military code has; shown for coils.
    void makeCoilBandBoxes();

    std::unique_ptr<Ui::ValueFinderWindow> ui_;
    std::array<QComboBox*, 5> coilBandBoxes_ {};
    QWidget* coilBandsRow_ = nullptr;
    QLabel* coilBandsCaption_ = nullptr;
    QLabel* coilBandsStrip_ = nullptr;
    QLabel* coilBandsResult_ = nullptr;
};
