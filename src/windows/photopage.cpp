// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "photopage.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcut>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

#include "check.h"
#include "coding.h"
#include "colorstrip.h"
#include "partslist.h"
#include "ui_photopage.h"

using namespace Qt::StringLiterals;
using namespace valuecode;

namespace {

// Takes a picture from a file, the clipboard or a drop, has its colour bands read, and lists the
// readings so that one can be sent on to the main window. Decoding and reading are both jobs of
// run_, and both end in arrived, which tells them apart by what the Outcome holds: a decoded photo
// starts read, a result goes to showReadings. The line drawn by the user and the colours fixed by
// hand are kept between readings and go into each new request; a new photo drops them. List rows
// hold only an index into result_.readings, so the list and result_ must change together.
constexpr int ReadingRole = Qt::UserRole;

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString colorName(int slot) { return fromUtf8(colorNameUtf8(slot)); }

QString sureWord(photo::Sureness sureness)
{
    switch (sureness) {
    case photo::Sureness::Sure:
        return u"уверенно"_s;
    case photo::Sureness::Likely:
        return u"вероятно"_s;
    case photo::Sureness::Guess:
        break;
    }
    return u"догадка"_s;
}

QString percent(int hundredths)
{
    // A tolerance in the library's list takes its text from there; another is formatted with a
    // decimal comma, so 1250 would give "12,5 %".
    if (const ToleranceChoice* t = toleranceOf(hundredths))
        return fromUtf8(t->text) + u" %"_s;
    return QLocale(QLocale::Russian).toString(hundredths / 100.0, 'g', 3) + u" %"_s;
}

// A value the band lists cannot give (the reader's own), to three figures.
Decimal roughly(double ohms)
{
    // Written as a negation so that NaN is turned away together with zero and negative values,
    // before the logarithm.
    if (!(ohms > 0))
        return {};
    // The exponent leaves three figures before the point: 4712 ohms has a logarithm of about 3.67,
    // so the exponent is 3 - 2 = 1 and the digits are 471, that is 471 × 10^1.
    const int exponent = int(std::floor(std::log10(ohms))) - 2;
    const long long digits = std::llround(ohms / std::pow(10.0, exponent));
    return makeDecimal(std::to_string(digits), exponent);
}

// "4,7 кОм ±5 %", and a six-band reading's coefficient: the colours read as the nominal library
// reads them, so that the page says what the main window will.
QString valueLine(const photo::Reading& r)
{
    // Bands the library can read give its own value and tolerance; otherwise the reader's ohms,
    // rounded by roughly, and its tolerance stand in, with no coefficient.
    if (const auto read = readBands(r.bands, r.bandSlots)) {
        QString line = fromUtf8(formatValue(read->value)) + u" ±"_s + percent(read->toleranceHundredths);
        if (read->coefficientPpm != 0)
            line += u", "_s + QString::number(read->coefficientPpm) + u" ppm/K"_s;
        return line;
    }
    return fromUtf8(formatValue(roughly(r.ohms))) + u" ±"_s + percent(r.toleranceHundredths);
}

QString colorNames(const photo::Reading& r)
{
    QStringList names;
    for (int b = 0; b < bandsIn(r.bands); ++b)
        if (isColorSlot(r.bandSlots[std::size_t(b)]))
            names << colorName(r.bandSlots[std::size_t(b)]);
    return names.join(u", "_s);
}

// Every band holds a colour its list in the main window offers.
bool showable(const photo::Reading& r)
{
    // boxOffers counts bands from 1, the slots are indexed from 0.
    for (int b = 0; b < bandsIn(r.bands); ++b)
        if (!boxOffers(b + 1, r.bands, r.bandSlots[std::size_t(b)]))
            return false;
    return true;
}

QIcon swatch(int slot, const QWidget* on)
{
    const qreal ratio = on->devicePixelRatioF();
    const int side = on->fontMetrics().height();
    // The pixmap is sized in device pixels and then told its ratio, so the painter below works in
    // logical ones: a side of 16 at ratio 2 is 32 pixels wide and still drawn as 16.
    QPixmap square(QSize(side, side) * ratio);
    square.setDevicePixelRatio(ratio);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setPen(on->palette().color(QPalette::WindowText));
    painter.setBrush(QColor::fromRgb(bandLook(slot)));
    // The outline reaches one pixel beyond the rectangle's size: with a side of 16 it runs from 1
    // to 14 and leaves a clear pixel at each edge.
    painter.drawRect(QRect(1, 1, side - 3, side - 3));
    return QIcon(square);
}

QString chanceText(double chance)
{
    // Rounded first, then compared: 0.004 becomes 0 and reads "меньше 1 %", 0.006 becomes 1 and
    // reads "1 %".
    const int percent = int(std::lround(chance * 100));
    return percent < 1 ? u"меньше 1 %"_s : QString::number(percent) + u" %"_s;
}

} // namespace

PhotoPage::PhotoPage(QWidget* parent, Reader reader)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::PhotoPage>())
    , reader_(std::move(reader))
    , lastFolder_(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
{
    ui_->setupUi(this);
    // One runner serves decoding and reading alike, so both kinds of job share the Outcome type
    // and this one handler.
    run_ = std::make_unique<BackgroundSearch<Outcome>>(this, [this](Outcome outcome) { arrived(std::move(outcome)); });
    setAcceptDrops(true);

    const QFontMetrics metrics(font());
    // fillReadings draws the strips at this size, so it has to be set before the first reading is
    // listed.
    ui_->readingsList->setIconSize(QSize(colorStripWidth(), metrics.height()));
    // A value and its word beside the strip, the colours' names wrapped below them; three readings
    // of three lines without scrolling. The photo takes the rest of the width.
    ui_->readingsList->setMinimumWidth(colorStripWidth() + metrics.averageCharWidth() * 30);
    ui_->readingsList->setMinimumHeight(metrics.lineSpacing() * 11);
    ui_->readingsList->setResizeMode(QListView::Adjust);
    ui_->readingsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_->readingsList->setSpacing(2);
    useResultLine(ui_->photoResult);

    colorMenu_ = new QMenu(this);
    colorMenu_->setObjectName(u"bandColorMenu"_s);

    ui_->openButton->setToolTip(
        u"Открыть снимок резистора (Ctrl+O); снимок можно и вставить (Ctrl+V) или перетащить сюда"_s);
    connect(ui_->openButton, &QPushButton::clicked, this, &PhotoPage::askForFile);
    // The shortcut works only while the focus is in this page or a control inside it; the same
    // holds for pasting below.
    auto* open = new QShortcut(QKeySequence::Open, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(open, &QShortcut::activated, this, &PhotoPage::askForFile);
    auto* paste = new QShortcut(QKeySequence::Paste, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, &PhotoPage::paste);
    // A drawn line outranks the one the reader finds until another photo arrives.
    connect(ui_->photoView, &PhotoView::axisDrawn, this, [this](const QLineF& axis) {
        givenAxis_ = axis;
        fixed_.clear(); // the bands lie elsewhere along another line
        read();
    });
    connect(ui_->photoView, &PhotoView::bandChosen, this, &PhotoPage::offerColors);
    // The button follows chosenReading, not the mere presence of a row: a row whose colours the
    // main window does not offer leaves it disabled.
    connect(ui_->readingsList, &QListWidget::currentRowChanged, this,
        [this] { ui_->photoShowButton->setEnabled(chosenReading().has_value()); });
    connect(ui_->readingsList, &QListWidget::itemActivated, this, &PhotoPage::showInMainWindow);
    connect(ui_->photoShowButton, &QPushButton::clicked, this, &PhotoPage::showInMainWindow);

    ui_->photoShowButton->setEnabled(false);
    tell(u"Откройте снимок резистора: «Открыть…», Ctrl+V или перетащите файл сюда."_s);
}

// Defined here, where ui_photopage.h makes Ui::PhotoPage a complete type that ui_ can delete.
PhotoPage::~PhotoPage() = default;

void PhotoPage::tell(const QString& line) { showResultLine(ui_->photoResult, line); }

void PhotoPage::askForFile()
{
    // Qt's own dialog on every desktop, as for the list of parts.
    QPointer<QFileDialog> dialog = new QFileDialog(this, u"Открыть снимок резистора"_s, lastFolder_);
    // exec runs its own event loop, in which the page may be destroyed and its child dialog with
    // it. The QPointer is then null: deleting it does nothing, and the check after exec returns
    // before the dialog or any member is touched.
    const auto deleteDialog = qScopeGuard([&dialog] { delete dialog; });
    dialog->setObjectName(u"photoDialog"_s);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(
        {u"Снимки JPEG, PNG, BMP (*.jpg *.jpeg *.png *.bmp *.JPG *.JPEG *.PNG *.BMP)"_s, u"Все файлы (*)"_s});
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    if (dialog->exec() != QDialog::Accepted || !dialog || dialog->selectedFiles().isEmpty())
        return;
    const QString path = dialog->selectedFiles().constFirst();
    lastFolder_ = QFileInfo(path).absolutePath();
    openFile(path);
}

// True means only that decoding has begun. The header is checked here at once; a file whose pixels
// turn out unreadable is reported later, through arrived.
bool PhotoPage::openFile(const QString& path)
{
    // Refused before run_ is touched, so a reading under way goes on and the photo shown stays.
    if (const QString problem = checkPhoto(path); !problem.isEmpty()) {
        tell(problem);
        return false;
    }
    // The job captures the path alone and nothing of the page; the preview is made in it too, so
    // that arrived only has to hand it over.
    decode([path] {
        LoadedPhoto loaded = loadPhoto(path);
        if (!loaded.problem.isEmpty())
            return Outcome {loaded.problem, {}, {}, {}};
        QImage preview = PhotoView::previewOf(loaded.image);
        return Outcome {{}, std::move(loaded.image), std::move(preview), {}};
    });
    return true;
}

bool PhotoPage::openImage(const QImage& image)
{
    const LoadedPhoto loaded = acceptPhoto(image);
    if (!loaded.problem.isEmpty()) {
        tell(loaded.problem);
        return false;
    }
    decode([image = loaded.image] { return Outcome {{}, image, PhotoView::previewOf(image), {}}; });
    return true;
}

bool PhotoPage::take(const OfferedPhoto& offered)
{
    // A path wins over a picture. The callers turn away an empty offer first; without that it
    // would end in openImage as a null image.
    return offered.path.isEmpty() ? openImage(offered.image) : openFile(offered.path);
}

void PhotoPage::paste()
{
    const OfferedPhoto offered = offeredPhoto(QGuiApplication::clipboard()->mimeData());
    if (offered.empty()) {
        tell(u"В буфере обмена нет ни снимка, ни файла снимка."_s);
        return;
    }
    take(offered);
}

void PhotoPage::dragEnterEvent(QDragEnterEvent* event)
{
    // Without acceptance here Qt sends no drop event for this drag.
    if (!offeredPhoto(event->mimeData()).empty())
        event->acceptProposedAction();
}

void PhotoPage::dropEvent(QDropEvent* event)
{
    const OfferedPhoto offered = offeredPhoto(event->mimeData());
    if (offered.empty())
        return;
    event->acceptProposedAction();
    take(offered);
}

void PhotoPage::decode(std::function<Outcome()> work)
{
    // The photo shown and its readings stay until the new one is decoded.
    tell(u"Читаю…"_s);
    // The stop token is ignored: once begun, a decoding runs to its end.
    run_->startStoppable([work = std::move(work)](std::stop_token) { return work(); });
}

void PhotoPage::arrived(Outcome outcome)
{
    // The result is tested first because a finished reading carries neither problem nor photo and
    // would otherwise be taken for a new, empty photo.
    if (outcome.result) {
        showReadings(std::move(*outcome.result));
        return;
    }
    if (!outcome.problem.isEmpty()) {
        // The photo shown stays; its reading, if the new photo stopped it, is begun again.
        if (!photo_.isNull() && !readingShown_)
            read();
        // Told after read, which writes its own "Читаю…" into the same line and would hide the
        // problem.
        tell(outcome.problem);
        return;
    }
    photo_ = std::move(outcome.photo);
    // The lines and fixed colours belong to the previous photo and must go before read, which
    // would put them into the new request.
    givenAxis_.reset();
    foundAxis_.reset();
    fixed_.clear();
    result_ = {};
    ui_->photoView->setPhoto(photo_.size(), outcome.preview);
    read();
}

void PhotoPage::read()
{
    photo::Request request;
    request.image = photo_;
    // A colour the user fixed belongs to a band along the line it was read on: that line holds.
    const bool anyFixed = std::any_of(fixed_.begin(), fixed_.end(), [](const auto& f) { return f.has_value(); });
    // The user's line comes first; the found one is used only when a colour is fixed, and with
    // neither the reader looks for the line itself. foundAxis_ is kept apart from result_, so it
    // is still there if a reading is stopped after result_ was cleared.
    request.axis = givenAxis_ ? givenAxis_ : anyFixed ? foundAxis_ : std::nullopt;
    request.fixed = fixed_;
    // And it belongs to the band the user clicked: the bands stay as marked, read again with it.
    if (anyFixed) {
        // Copied before result_ is emptied below; the order matters.
        request.kept = result_.bands;
        if (result_.found)
            request.axis = result_.axis;
    }

    // While a reading runs there are no bands and no readings, so a click on a mark offers no
    // colours and chosenReading returns nothing.
    result_ = {};
    readingShown_ = false;
    ui_->readingsList->clear();
    ui_->photoShowButton->setEnabled(false);
    // The line it is read along shows while it is read.
    if (request.axis)
        ui_->photoView->setMarks(*request.axis, {});
    else
        ui_->photoView->clearMarks();
    tell(u"Читаю…"_s);
    // The request is moved into the job, so its axis has to be used for the marks before this.
    run_->startStoppable([reader = reader_, request = std::move(request)](std::stop_token stop) {
        return Outcome {{}, {}, {}, reader(request, stop)};
    });
}

void PhotoPage::showReadings(photo::Result result)
{
    result_ = std::move(result);
    readingShown_ = true;
    // With a line drawn by the user the result's axis is not stored as found.
    if (result_.found && !givenAxis_)
        foundAxis_ = result_.axis;
    std::vector<PhotoView::Band> bands;
    for (const photo::BandMark& mark : result_.bands)
        bands.push_back({mark.centre, mark.halfWidth});
    // When nothing was found the view stays as read left it: the requested line without bands, or
    // no marks.
    if (result_.found)
        ui_->photoView->setMarks(result_.axis, std::move(bands));
    // Keeps fixed_ parallel to the bands: colours already fixed keep their index, added bands
    // start unfixed, and entries beyond the last band are dropped.
    fixed_.resize(result_.bands.size());
    fillReadings();

    const QString correct = u"Если полосы отмечены не там, проведите мышью линию вдоль корпуса от первой полосы к "
                            u"последней; щелчок по метке полосы предложит её цвета."_s;
    if (result_.readings.empty()) {
        const QString why = result_.refusal.isEmpty() ? u"Прочитать полосы не удалось."_s : result_.refusal;
        tell(why + u' ' + correct);
        return;
    }
    const int n = int(result_.readings.size());
    tell((n == 1 ? u"Одно прочтение."_s : u"Прочтений: %1, вероятнейшее первым."_s.arg(n)) + u' ' + correct);
}

void PhotoPage::fillReadings()
{
    QListWidget* list = ui_->readingsList;
    list->clear();
    const QSize stripSize = list->iconSize();
    // At most three rows, the number the list's height is laid out for.
    for (std::size_t i = 0; i < result_.readings.size() && i < 3; ++i) {
        const photo::Reading& r = result_.readings[i];
        QString first = valueLine(r) + u" — "_s + sureWord(r.sureness);
        if (!r.inSeries)
            first += u", нестандартный номинал"_s;
        auto* row = new QListWidgetItem(first + u'\n' + colorNames(r), list);
        row->setData(ReadingRole, int(i));
        row->setToolTip(row->text());
        Coding coding;
        coding.bands = r.bands;
        coding.bandSlots = r.bandSlots;
        const QPixmap strip
            = colorStrip(coding, stripSize, list->devicePixelRatioF(), list->palette().color(QPalette::WindowText));
        // The same strip on the chosen row: left to the style, it is tinted with the selection's colour.
        QIcon icon(strip);
        icon.addPixmap(strip, QIcon::Selected);
        row->setIcon(icon);
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
    // Set here as well, so that an empty list also leaves the button in the right state.
    ui_->photoShowButton->setEnabled(chosenReading().has_value());
}

std::optional<Reading> PhotoPage::chosenReading() const
{
    const QListWidgetItem* row = ui_->readingsList->currentItem();
    if (!row)
        return std::nullopt;
    const auto i = std::size_t(row->data(ReadingRole).toInt());
    // The index is checked as well as the row, since result_ may have been replaced since the row
    // was made.
    if (i >= result_.readings.size() || !showable(result_.readings[i]))
        return std::nullopt;
    const photo::Reading& r = result_.readings[i];
    // Nothing beyond the band count, as the main window expects.
    BandSlots bandSlots {};
    // With four bands the slots after the fourth stay zero, whatever the reading held there.
    for (int b = 0; b < bandsIn(r.bands); ++b)
        bandSlots[std::size_t(b)] = r.bandSlots[std::size_t(b)];
    return Reading {r.bands, bandSlots, QString()};
}

void PhotoPage::showInMainWindow()
{
    // Activating a row arrives here without passing the button, so the reading is checked again.
    if (const auto reading = chosenReading())
        emit readingAsked(*reading);
}

void PhotoPage::offerColors(int band, QPoint at)
{
    if (band < 0 || std::size_t(band) >= result_.bands.size())
        return;
    const photo::BandMark& mark = result_.bands[std::size_t(band)];
    // The colour the chosen reading gives this band, ticked.
    int shown = 0;
    if (const QListWidgetItem* row = ui_->readingsList->currentItem()) {
        const auto i = std::size_t(row->data(ReadingRole).toInt());
        // A reading may have fewer bands than are marked; it then gives this band no colour to
        // tick.
        if (i < result_.readings.size() && band < bandsIn(result_.readings[i].bands))
            shown = result_.readings[i].bandSlots[std::size_t(band)];
    }
    colorMenu_->clear();
    colorMenu_->setTitle(u"Полоса %1"_s.arg(band + 1));
    colorMenu_->setAccessibleName(u"Цвет полосы %1"_s.arg(band + 1));
    const auto offer = [&](QMenu* menu, int slot, const QString& text) {
        QAction* action = menu->addAction(swatch(slot, this), text);
        action->setData(slot);
        action->setCheckable(true);
        action->setChecked(slot == shown);
        // Captured by value: the menu is answered after offerColors has returned and its locals
        // are gone.
        connect(action, &QAction::triggered, this, [this, band, slot] {
            // The size only grows here, so colours fixed on other bands are kept.
            fixed_.resize(std::max(fixed_.size(), result_.bands.size()));
            fixed_[std::size_t(band)] = slot;
            read();
        });
    };
    std::vector<int> offered;
    for (const photo::BandMark::Likely& likely : mark.likely) {
        if (!isColorSlot(likely.slot))
            continue;
        offer(colorMenu_, likely.slot, colorName(likely.slot) + u" — "_s + chanceText(likely.chance));
        // Remembered so that the submenu below does not list the colour a second time.
        offered.push_back(likely.slot);
    }
    // The colours the reader ruled out, in the order of the colour lists, should it be wrong.
    QMenu* others = colorMenu_->addMenu(u"Другой цвет"_s);
    others->setObjectName(u"otherColorMenu"_s);
    for (int slot : AllSlots)
        if (std::find(offered.begin(), offered.end(), slot) == offered.end())
            offer(others, slot, colorName(slot));
    if (std::size_t(band) < fixed_.size() && fixed_[std::size_t(band)]) {
        colorMenu_->addSeparator();
        QAction* release = colorMenu_->addAction(u"Как прочитано"_s);
        connect(release, &QAction::triggered, this, [this, band] {
            // If this was the last fixed colour, read no longer holds the found line or the marked
            // bands, and the reader starts afresh unless the user drew a line.
            fixed_[std::size_t(band)].reset();
            read();
        });
    }
    // popup returns at once; the choice comes later through the actions' handlers.
    colorMenu_->popup(at);
}
