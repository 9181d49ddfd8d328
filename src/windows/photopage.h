// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "backgroundsearch.h"
#include "photofile.h"
#include "photoreader.h"
#include "reading.h"

namespace Ui {
class PhotoPage;
}
class QMenu;

// The page "Фото" of "Подбор номинала": a photo of a resistor, opened, pasted or dropped, read on a
// thread of its own into at most three readings, the likeliest first, each with its colours, value,
// tolerance and how sure the reader is. The user corrects the reader by dragging a line along the
// body (the axis, from the first band's end) and by picking a band's colour from its likely ones;
// the photo is read again with them. The chosen reading goes to the main window.
class PhotoPage : public QWidget {
    Q_OBJECT

public:
    // What reads a photo: the reader itself, or in a test one that records what it is asked.
    using Reader = std::function<photo::Result(const photo::Request& request, std::stop_token stop)>;

    explicit PhotoPage(QWidget* parent = nullptr, Reader reader = &photo::readPhoto);
    ~PhotoPage() override;

    // Opens and reads the photo in the file, decoded off the window's thread. A file that is no
    // picture, or one too large, leaves the page as it was, its line saying why: false when its
    // header tells so at once; a file that breaks off while decoded is told of when it does.
    bool openFile(const QString& path);
    // A picture handed over whole, as a paste or a drop gives it.
    bool openImage(const QImage& image);

signals:
    // The chosen reading's colours and band count, for the main window to show.
    void readingAsked(const Reading& reading);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void askForFile();
    void paste();
    bool take(const OfferedPhoto& offered);
    // What the work off the window's thread hands back: a photo decoded (or why not), or its readings.
    struct Outcome {
        QString problem;
        QImage photo;
        QImage preview;
        std::optional<photo::Result> result;
    };
    void decode(std::function<Outcome()> work);
    void arrived(Outcome outcome);
    void read();
    void showReadings(photo::Result result);
    void fillReadings();
    void offerColors(int band, QPoint at);
    void showInMainWindow();
    std::optional<Reading> chosenReading() const;
    void tell(const QString& line);

    std::unique_ptr<Ui::PhotoPage> ui_;
    Reader reader_;
    QImage photo_;
    std::optional<QLineF> givenAxis_;       // the user's line, while it holds for this photo
    std::optional<QLineF> foundAxis_;       // the axis the reader last found on this photo
    std::vector<std::optional<int>> fixed_; // the colours the user chose, band by band
    photo::Result result_;
    bool readingShown_ = false; // the readings of the photo shown are listed
    QMenu* colorMenu_ = nullptr;
    QString lastFolder_;
    // Last, so that it goes first: its threads are joined before anything they report to.
    std::unique_ptr<BackgroundSearch<Outcome>> run_;
};
