// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page "Фото" of "Подбор номинала": a photo opened, pasted and dropped, its readings listed,
// the reader corrected by a line dragged along the body and by a band's colour picked, a reading
// sent to the main window. The page alone is driven with a reader that records what it is asked
// and answers as told, on a resistor drawn here; in the window, the real reader reads a photo.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "mainwindow_driver.h"
#include "photopage.h"
#include "photoview.h"
#include "valuefinderwindow.h"
#include "whenmodal.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int ReadWaitMs = 30000; // the real reader under the sanitizers on a busy machine

// A resistor as a photo shows one: a beige body on a pale background between its leads, with
// yellow, violet, red and gold bands (4,7 кОм ±5 %) and the wider gap before the tolerance band.
QImage drawnResistor(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xd8d8d0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    painter.setPen(QPen(QColor(0x9a9a9a), h * 0.02));
    painter.drawLine(QPointF(w * 0.05, h / 2), QPointF(w * 0.95, h / 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd9b98a));
    const QRectF body(w * 0.22, h * 0.39, w * 0.56, h * 0.22);
    painter.drawRoundedRect(body, h * 0.06, h * 0.06);
    const std::pair<double, unsigned> bands[]
        = {{0.30, 0xe5e30a}, {0.38, 0x72008c}, {0.46, 0x9e0809}, {0.68, 0x9a711c}};
    for (const auto& [at, look] : bands) {
        painter.setBrush(QColor::fromRgb(look));
        painter.drawRect(QRectF(w * at, body.top(), w * 0.035, body.height()));
    }
    return image;
}

photo::Reading reading(std::array<int, 4> colours, double ohms, photo::Sureness sureness, bool inSeries = true)
{
    photo::Reading r;
    r.bands = BandCount::Four;
    for (std::size_t b = 0; b < colours.size(); ++b)
        r.bandSlots[b] = colours[b];
    r.ohms = ohms;
    r.toleranceHundredths = 500;
    r.inSeries = inSeries;
    r.sureness = sureness;
    return r;
}

// What the recording reader answers for an 800 × 400 photo of the drawn resistor.
photo::Result drawnAnswer()
{
    using namespace slot;
    photo::Result r;
    r.found = true;
    r.axis = QLineF(176, 200, 624, 200);
    const std::vector<std::vector<photo::BandMark::Likely>> likely
        = {{{Yellow, 0.8}, {Orange, 0.15}, {Green, 0.05}}, {{Violet, 0.7}, {Blue, 0.2}, {Brown, 0.1}},
            {{Red, 0.6}, {Orange, 0.3}, {Brown, 0.1}}, {{Gold, 0.9}, {Brown, 0.1}}};
    const double centres[] = {254, 318, 382, 558};
    for (std::size_t i = 0; i < likely.size(); ++i)
        r.bands.push_back({QPointF(centres[i], 200), 14, likely[i]});
    r.readings = {reading({Yellow, Violet, Red, Gold}, 4700, photo::Sureness::Sure),
        reading({Yellow, Violet, Orange, Gold}, 47000, photo::Sureness::Likely),
        reading({Yellow, Blue, Red, Gold}, 4600, photo::Sureness::Guess, false)};
    return r;
}

// A reader that records every request and answers drawnAnswer(); held, it answers only once
// asked to stop, and then with a reading of 100 Ом that must never show.
class RecordingReader {
public:
    PhotoPage::Reader reader()
    {
        return [this](const photo::Request& request, std::stop_token stop) {
            bool hold = false;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
                hold = hold_;
            }
            if (!hold)
                return drawnAnswer();
            std::unique_lock lock(mutex_);
            std::condition_variable_any().wait(lock, stop, [] { return false; });
            ++stoppedWhileHeld_;
            photo::Result stale = drawnAnswer();
            stale.readings = {reading({slot::Brown, slot::Black, slot::Brown, slot::Gold}, 100, photo::Sureness::Sure)};
            return stale;
        };
    }
    void hold(bool on)
    {
        std::lock_guard lock(mutex_);
        hold_ = on;
    }
    std::vector<photo::Request> requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int count() const { return int(requests().size()); }
    photo::Request last() const { return requests().back(); }
    int stoppedWhileHeld() const
    {
        std::lock_guard lock(mutex_);
        return stoppedWhileHeld_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<photo::Request> requests_;
    bool hold_ = false;
    int stoppedWhileHeld_ = 0;
};

QStringList rowTexts(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

const QStringList DrawnRows = {u"4,7 кОм ±5 % — уверенно\nЖёлтый, Фиолетовый, Красный, Золотистый"_s,
    u"47 кОм ±5 % — вероятно\nЖёлтый, Фиолетовый, Оранжевый, Золотистый"_s,
    u"4,6 кОм ±5 % — догадка, нестандартный номинал\nЖёлтый, Голубой, Красный, Золотистый"_s};

// A BMP header that says 7000 × 4000 pixels, with none behind it.
QByteArray hugeBmpHeader()
{
    QByteArray bytes(54, '\0');
    const auto put = [&bytes](int at, quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xff);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, 54 + 7000u * 4000u * 3u, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 7000, 4);
    put(22, 4000, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    return bytes;
}

// The drag of a mouse with its left button held, as the window system delivers it; Escape
// pressed before the button is let go, if asked.
void drag(QWidget* on, QPoint from, QPoint to, bool escape = false)
{
    const auto send = [on](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, on->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(on, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    if (escape)
        QTest::keyClick(on, Qt::Key_Escape);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

} // namespace

class TestPhotoPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensAndListsTheReadings_data();
    void opensAndListsTheReadings();
    void aFileNotReadKeepsThePhoto_data();
    void aFileNotReadKeepsThePhoto();
    void pastes_data();
    void pastes();
    void dropsAFile();
    void aLineDraggedGivesTheAxis();
    void aBandCorrectedByMouseAndKeyboard();
    void aNewPhotoStopsTheOldReading();
    void keyboardAndNames();
    void inTheWindowTheReaderReadsAndTheMainWindowShows();

private:
    void openPage();
    bool readDrawn(); // opens drawn.png and waits for its readings
    QLabel* line() const { return partOf<QLabel>(page.get(), "photoResult"); }
    QListWidget* readings() const { return partOf<QListWidget>(page.get(), "readingsList"); }
    PhotoView* view() const { return partOf<PhotoView>(page.get(), "photoView"); }
    QString file(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    std::unique_ptr<RecordingReader> recorder;
    std::unique_ptr<PhotoPage> page;
};

void TestPhotoPage::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setUpAsTheProgram();
    QVERIFY(folder.isValid());
    const QImage drawn = drawnResistor({800, 400});
    QVERIFY(drawn.save(file(u"drawn.png"_s)));
    QVERIFY(drawn.save(file(u"drawn.jpg"_s), nullptr, 90));
    QVERIFY(drawn.save(file(u"drawn.bmp"_s)));
    // A PNG named as a JPEG, as some cameras' software leaves them.
    QVERIFY(drawnResistor({640, 320}).save(file(u"small.jpg"_s), "PNG"));
    QFile text(file(u"notes.txt"_s));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("4k7, 5 %\n") > 0);
    text.close();
    QFile png(file(u"drawn.png"_s));
    QVERIFY(png.open(QIODevice::ReadOnly));
    QFile cut(file(u"cut.png"_s));
    QVERIFY(cut.open(QIODevice::WriteOnly) && cut.write(png.read(png.size() / 2)) > 0);
    cut.close();
    QFile huge(file(u"huge.bmp"_s));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.write(hugeBmpHeader()) == 54);
}

void TestPhotoPage::init()
{
    recorder = std::make_unique<RecordingReader>();
    openPage();
}

void TestPhotoPage::cleanup()
{
    page.reset();
    recorder.reset();
    QGuiApplication::clipboard()->clear();
}

void TestPhotoPage::openPage()
{
    page = std::make_unique<PhotoPage>(nullptr, recorder->reader());
    page->resize(900, 520);
    QVERIFY(showActive(page.get()));
}

bool TestPhotoPage::readDrawn()
{
    if (!page->openFile(file(u"drawn.png"_s)))
        return false;
    return QTest::qWaitFor([this] { return readings()->count() == 3; }, ReadWaitMs);
}

void TestPhotoPage::opensAndListsTheReadings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("PNG") << u"drawn.png"_s << QSize(800, 400);
    QTest::newRow("JPEG") << u"drawn.jpg"_s << QSize(800, 400);
    QTest::newRow("BMP") << u"drawn.bmp"_s << QSize(800, 400);
    QTest::newRow("PNG named .jpg") << u"small.jpg"_s << QSize(640, 320);
}

void TestPhotoPage::opensAndListsTheReadings()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QCOMPARE(line()->text(), u"Откройте снимок резистора: «Открыть…», Ctrl+V или перетащите файл сюда."_s);
    QVERIFY(page->openFile(file(name)));
    QCOMPARE(line()->text(), u"Читаю…"_s);
    QTRY_COMPARE_WITH_TIMEOUT(readings()->count(), 3, ReadWaitMs);
    QCOMPARE(recorder->count(), 1);
    const photo::Request asked = recorder->last();
    QCOMPARE(asked.image.size(), size);
    QVERIFY(!asked.axis);
    QVERIFY(asked.fixed.empty());

    // The likeliest first and chosen, each with its value, tolerance, how sure and its colours.
    QCOMPARE(rowTexts(readings()), DrawnRows);
    QCOMPARE(readings()->currentRow(), 0);
    QVERIFY(line()->text().startsWith(u"Прочтений: 3, вероятнейшее первым."_s));
    QVERIFY(view()->hasPhoto());

    // Each row's strip in the colours of the main window's bands, on the chosen row as on the others.
    const QSize iconSize = readings()->iconSize();
    for (int row : {0, 2}) {
        const QImage strip = readings()->item(row)->icon().pixmap(iconSize, QIcon::Selected).toImage();
        const int middle = strip.height() / 2;
        QList<QRgb> drawn;
        for (int b = 0; b < 4; ++b)
            drawn << (strip.pixel(int((7 + b * 14) * strip.devicePixelRatio()), middle) & 0xffffff);
        QCOMPARE(drawn,
            (row == 0 ? QList<QRgb> {0xe5e30a, 0x72008c, 0x9e0809, 0x9a711c}
                      : QList<QRgb> {0xe5e30a, 0x0b0ba1, 0x9e0809, 0x9a711c}));
    }
}

void TestPhotoPage::aFileNotReadKeepsThePhoto_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("atOnce"); // refused from its header, before anything is decoded
    QTest::addColumn<QString>("said");
    QTest::newRow("text") << u"notes.txt"_s << true << u"«notes.txt» — не снимок: откройте файл JPEG, PNG или BMP."_s;
    QTest::newRow("missing") << u"gone.png"_s << true << u"Не удалось открыть «gone.png»: "_s;
    QTest::newRow("over 24 MP")
        << u"huge.bmp"_s << true
        << u"Снимок «huge.bmp» слишком велик: 7000 × 4000, это 28,0 Мпикс, а читаются снимки до 24 Мпикс."_s;
    QTest::newRow("cut short") << u"cut.png"_s << false
                               << u"Снимок «cut.png» не читается: файл повреждён или обрезан."_s;
}

void TestPhotoPage::aFileNotReadKeepsThePhoto()
{
    QFETCH(QString, name);
    QFETCH(bool, atOnce);
    QFETCH(QString, said);
    QVERIFY(readDrawn());
    QCOMPARE(page->openFile(file(name)), !atOnce);
    QTRY_VERIFY2(line()->text().startsWith(said), qPrintable(line()->text()));
    // Nothing read again, nothing taken away.
    QCOMPARE(recorder->count(), 1);
    QCOMPARE(rowTexts(readings()), DrawnRows);
    QVERIFY(view()->hasPhoto());
    QVERIFY(partOf<QPushButton>(page.get(), "photoShowButton")->isEnabled());
}

void TestPhotoPage::pastes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("read"); // the size of the photo read; empty for none
    QTest::newRow("a picture") << u"image"_s << QSize(800, 400);
    QTest::newRow("a file copied in a file manager") << u"uri-list"_s << QSize(640, 320);
    QTest::newRow("a file copied in GNOME's file manager") << u"gnome"_s << QSize(640, 320);
    QTest::newRow("text") << u"text"_s << QSize();
    QTest::newRow("a picture over 24 MP") << u"huge"_s << QSize();
}

void TestPhotoPage::pastes()
{
    QFETCH(QString, kind);
    QFETCH(QSize, read);
    auto* data = new QMimeData;
    const QUrl small = QUrl::fromLocalFile(file(u"small.jpg"_s));
    if (kind == u"image"_s)
        data->setImageData(drawnResistor({800, 400}));
    else if (kind == u"uri-list"_s)
        data->setUrls({small});
    else if (kind == u"gnome"_s)
        data->setData(u"x-special/gnome-copied-files"_s, "copy\n" + small.toEncoded());
    else if (kind == u"huge"_s)
        data->setImageData(QImage(7000, 4000, QImage::Format_Mono));
    else
        data->setText(u"4k7"_s);
    QGuiApplication::clipboard()->setMimeData(data);

    partOf<QPushButton>(page.get(), "openButton")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    if (read.isEmpty()) {
        QCOMPARE(recorder->count(), 0);
        QCOMPARE(line()->text(),
            kind == u"huge"_s ? u"Снимок слишком велик: 7000 × 4000, это 28,0 Мпикс, а читаются снимки до 24 Мпикс."_s
                              : u"В буфере обмена нет ни снимка, ни файла снимка."_s);
        return;
    }
    QTRY_COMPARE(recorder->count(), 1);
    QCOMPARE(recorder->last().image.size(), read);
    QTRY_COMPARE_WITH_TIMEOUT(readings()->count(), 3, ReadWaitMs);
}

void TestPhotoPage::dropsAFile()
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file(u"small.jpg"_s))});
    // Onto the photo's place: the window system hands it to the page, which takes drops.
    const QPoint at = view()->mapTo(page.get(), view()->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(page.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(page.get(), &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(recorder->count(), 1);
    QCOMPARE(recorder->last().image.size(), QSize(640, 320));
    QTRY_COMPARE_WITH_TIMEOUT(readings()->count(), 3, ReadWaitMs);

    // Text is no photo: the drop is refused before it lands.
    QMimeData text;
    text.setText(u"4k7"_s);
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QApplication::sendEvent(page.get(), &refused);
    QVERIFY(!refused.isAccepted());
}

void TestPhotoPage::aLineDraggedGivesTheAxis()
{
    QVERIFY(readDrawn());
    // From the gold band's end to the other: the reader is to read from the right.
    const QPointF from(600, 205), to(190, 195);
    drag(view(), view()->toView(from).toPoint(), view()->toView(to).toPoint());
    QTRY_COMPARE(recorder->count(), 2);
    const photo::Request asked = recorder->last();
    QVERIFY(asked.axis);
    // Within the rounding to the view's pixels, at the view's scale (about 2 photo pixels a pixel).
    QVERIFY2(QLineF(asked.axis->p1(), from).length() < 3 && QLineF(asked.axis->p2(), to).length() < 3,
        qPrintable(u"%1,%2 → %3,%4"_s.arg(asked.axis->x1())
                       .arg(asked.axis->y1())
                       .arg(asked.axis->x2())
                       .arg(asked.axis->y2())));
    QTRY_COMPARE_WITH_TIMEOUT(readings()->count(), 3, ReadWaitMs);

    // A slip of the mouse is no line, nor is one let go of by Escape: nothing is read again, the
    // readings stay.
    const QPoint at = view()->toView({300, 200}).toPoint();
    drag(view(), at, at + QPoint(6, 0));
    QVERIFY(line()->text() != u"Читаю…"_s);
    QCOMPARE(readings()->count(), 3);
    drag(view(), at, view()->toView({600, 200}).toPoint(), true);
    QVERIFY(line()->text() != u"Читаю…"_s);
    QCOMPARE(readings()->count(), 3);
}

void TestPhotoPage::aBandCorrectedByMouseAndKeyboard()
{
    QVERIFY(readDrawn());
    auto* menu = page->findChild<QMenu*>(u"bandColorMenu"_s);
    QVERIFY(menu);

    // A click on the second band's mark: its likely colours, likeliest first, the one read ticked,
    // then the others.
    QTest::mouseClick(view(), Qt::LeftButton, {}, view()->toView({318, 200}).toPoint());
    QTRY_VERIFY(menu->isVisible());
    QStringList offered;
    for (const QAction* action : menu->actions())
        offered << action->text() + (action->isChecked() ? u" ✓"_s : QString());
    QCOMPARE(offered,
        (QStringList {u"Фиолетовый — 70 % ✓"_s, u"Голубой — 20 %"_s, u"Коричневый — 10 %"_s, u"Другой цвет"_s}));
    QCOMPARE(menu->actions().last()->menu()->actions().size(), 12 - 3);

    // Blue, by the keyboard as a user picks in a menu.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QTRY_COMPARE(recorder->count(), 2);
    photo::Request asked = recorder->last();
    QCOMPARE(asked.fixed, (std::vector<std::optional<int>> {std::nullopt, slot::Blue, std::nullopt, std::nullopt}));
    // Along the line the bands were found on, so that the second band stays the second.
    QVERIFY(asked.axis);
    QCOMPARE(*asked.axis, drawnAnswer().axis);
    // And on the bands as marked, which the reader keeps: not bands looked for anew along it.
    QCOMPARE(asked.kept.size(), drawnAnswer().bands.size());
    for (std::size_t i = 0; i < asked.kept.size(); ++i)
        QCOMPARE(asked.kept[i].centre, drawnAnswer().bands[i].centre);
    QTRY_COMPARE_WITH_TIMEOUT(readings()->count(), 3, ReadWaitMs);

    // The fourth band by the keyboard: the arrows pick it, Space offers its colours; the first fix holds.
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_End);
    QTest::keyClick(view(), Qt::Key_Space);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().first()->text(), u"Золотистый — 90 %"_s);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_COMPARE(recorder->count(), 3);
    asked = recorder->last();
    QCOMPARE(asked.fixed, (std::vector<std::optional<int>> {std::nullopt, slot::Blue, std::nullopt, slot::Brown}));

    // A new line along the body lets go of the fixed colours: the bands lie elsewhere along it.
    QTRY_COMPARE_WITH_TIMEOUT(readings()->count(), 3, ReadWaitMs);
    drag(view(), view()->toView({180, 200}).toPoint(), view()->toView({620, 200}).toPoint());
    QTRY_COMPARE(recorder->count(), 4);
    QVERIFY(recorder->last().fixed.empty());
    QVERIFY(recorder->last().kept.empty());
}

void TestPhotoPage::aNewPhotoStopsTheOldReading()
{
    recorder->hold(true);
    QVERIFY(page->openFile(file(u"drawn.png"_s)));
    QTRY_COMPARE(recorder->count(), 1);
    QCOMPARE(line()->text(), u"Читаю…"_s);
    recorder->hold(false);
    QVERIFY(page->openFile(file(u"small.jpg"_s)));
    // The first reading is asked to stop; only the second one's readings show.
    QTRY_COMPARE(recorder->stoppedWhileHeld(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(readings()->count(), 3, ReadWaitMs);
    QCoreApplication::processEvents(); // what the stopped reading might have posted
    QCOMPARE(rowTexts(readings()), DrawnRows);
    QCOMPARE(recorder->last().image.size(), QSize(640, 320));

    // A file that breaks off while it is decoded stops the reading too: the photo shown is read again.
    recorder->hold(true);
    drag(view(), view()->toView({180, 160}).toPoint(), view()->toView({460, 160}).toPoint());
    QTRY_COMPARE(recorder->count(), 3);
    recorder->hold(false);
    QVERIFY(page->openFile(file(u"cut.png"_s)));
    QTRY_COMPARE(recorder->stoppedWhileHeld(), 2);
    QTRY_COMPARE(recorder->count(), 4);
    QCOMPARE(recorder->last().image.size(), QSize(640, 320));
    QVERIFY(recorder->last().axis); // the line given still holds
    QTRY_COMPARE_WITH_TIMEOUT(readings()->count(), 3, ReadWaitMs);

    // The page closed in the middle of a reading stops it and waits for it.
    recorder->hold(true);
    QVERIFY(page->openFile(file(u"drawn.png"_s)));
    QTRY_COMPARE(recorder->count(), 5);
    page.reset();
    QCOMPARE(recorder->stoppedWhileHeld(), 3);
}

void TestPhotoPage::keyboardAndNames()
{
    QVERIFY(readDrawn());
    // Every control the keyboard reaches has a name screen readers read, Tab goes in reading order.
    auto* open = partOf<QPushButton>(page.get(), "openButton");
    auto* send = partOf<QPushButton>(page.get(), "photoShowButton");
    QStringList order;
    open->setFocus();
    for (int i = 0; i < 4; ++i) {
        QWidget* w = QApplication::focusWidget();
        const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        order << (a ? a->text(QAccessible::Name) : QString());
        QTest::keyClick(w, Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList {u"Открыть снимок"_s, u"Снимок"_s, u"Прочтения"_s, u"Показать в главном окне"_s}));
    QCOMPARE(QApplication::focusWidget(), open);

    // Enter on a reading, or the button, sends the chosen one; Down chooses the next.
    QSignalSpy asked(page.get(), &PhotoPage::readingAsked);
    readings()->setFocus();
    QTest::keyClick(readings(), Qt::Key_Down);
    QTest::keyClick(readings(), Qt::Key_Return);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).at(0).value<Reading>(),
        (Reading {BandCount::Four, {slot::Yellow, slot::Violet, slot::Orange, slot::Gold, 0, 0}, QString()}));
    send->setFocus();
    QTest::keyClick(send, Qt::Key_Space);
    QCOMPARE(asked.size(), 2);
    // Ctrl+C on the readings copies the chosen one as it reads.
    QTest::keyClick(readings(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), DrawnRows[1]);

    // Alt and the underlined letter of "Открыть…": the dialog, where a photo is chosen.
    whenModal<QFileDialog>([this](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(file(u"small.jpg"_s));
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::sendKeyEvent(QTest::Click, send, Qt::Key(0x041e), u"о"_s, Qt::AltModifier);
    QTRY_COMPARE(recorder->count(), 2);
    QCOMPARE(recorder->last().image.size(), QSize(640, 320));
}

void TestPhotoPage::inTheWindowTheReaderReadsAndTheMainWindowShows()
{
    page.reset();
    std::unique_ptr<TestedMainWindow> form;
    QVERIFY(setUpMainWindow(form, Shown::Active));
    form->findChild<QAction*>(u"valueFinderAction"_s)->trigger();
    auto* finder = form->findChild<ValueFinderWindow*>();
    QVERIFY(finder && QTest::qWaitForWindowActive(finder));
    auto* pages = partOf<QTabWidget>(finder, "pages");
    QCOMPARE(pages->tabText(pages->count() - 1), u"Фото"_s);
    QVERIFY(!finder->findChild<PhotoPage*>()); // made when first shown
    pages->setCurrentIndex(pages->count() - 1);
    auto* inWindow = finder->findChild<PhotoPage*>();
    QVERIFY(inWindow);

    // The real reader, on a photo its own tests read as labelled: 27 кОм ±5 %, the likeliest.
    const QStringList photos = QDir(QStringLiteral(VARNEL_PHOTO_DATA)).entryList({u"4B-27K-*.jpg"_s});
    QVERIFY(!photos.isEmpty());
    QVERIFY(inWindow->openFile(QStringLiteral(VARNEL_PHOTO_DATA "/") + photos.first()));
    auto* list = partOf<QListWidget>(inWindow, "readingsList");
    QTRY_VERIFY_WITH_TIMEOUT(list->count() > 0, ReadWaitMs);
    QVERIFY(list->count() <= 3);
    const QString first = list->item(0)->text();
    QVERIFY2(first.startsWith(u"27 кОм ±5 % — "_s) && first.endsWith(u"\nКрасный, Фиолетовый, Оранжевый, Золотистый"_s),
        qPrintable(first));

    QSignalSpy asked(finder, &ValueFinderWindow::readingAsked);
    QTest::mouseClick(partOf<QPushButton>(inWindow, "photoShowButton"), Qt::LeftButton);
    QCOMPARE(asked.size(), 1);
    QStringList colours;
    for (int b = 0; b < 4; ++b)
        colours << form->bandBoxes()[std::size_t(b)]->currentText();
    QCOMPARE(colours.join(u", "_s), u"Красный, Фиолетовый, Оранжевый, Золотистый"_s);
    QCOMPARE(form->resultMemo->toPlainText(), u"27 кОм 5% "_s);
}

QTEST_MAIN(TestPhotoPage)
#include "tst_photopage.moc"
