// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "valuefinderwindow.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>

#include "check.h"
#include "coilbands.h"
#include "colorboxes.h"
#include "colorliststyle.h"
#include "colors.h"
#include "colorstrip.h"
#include "composepage.h"
#include "cp1251text.h"
#include "decimal.h"
#include "dividerpage.h"
#include "installedfamilies.h"
#include "markings.h"
#include "nominalcall.h"
#include "partslist.h"
#include "photopage.h"
#include "smd.h"
#include "ui_valuefinderwindow.h"

using namespace Qt::StringLiterals;
using namespace valuecode;

namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// A colour's name as the main window's lists spell it.
QString colorName(int slot) { return toQString(colorOfSlot(slot)); }

QString joinNames(const BandSlots& bandSlots, BandCount count)
{
    QStringList names;
    for (int b = 0; b < bandsIn(count); ++b)
        names << colorName(bandSlots[static_cast<std::size_t>(b)]);
    return names.join(u", "_s);
}

// A result line: screen readers read its caption as the name and what it says as the description.
void setLine(QLabel* line, const QString& text)
{
    line->setText(text);
    line->setAccessibleDescription(text);
}

// A result of several lines, as high as its text wrapped at its width needs: the grid would keep the
// height of its first text.
void setLines(QLabel* line, const QString& text)
{
    setLine(line, text);
    line->setMinimumHeight(line->heightForWidth(line->width()));
}

// The value typed for a capacitor or a coil: a bare whole number in pF or µH, a bare decimal in µF or
// µH, anything else as a marking of that kind ("4,7 нФ", "100n", "4R7", "104").
std::optional<markings::Decimal> typedValue(const QString& text, markings::PartKind kind)
{
    QString bare = text;
    bare.remove(u' ');
    const std::string typed = bare.toStdString();
    const valuecode::Parsed plain
        = typed.find_first_not_of("0123456789,.") == std::string::npos ? parseValue(typed) : valuecode::Parsed {};
    if (plain.status == ParseStatus::Ok) {
        const bool whole = typed.find_first_of(",.") == std::string::npos;
        int power = -6;
        if (kind == markings::PartKind::Capacitor && whole)
            power = -12;
        markings::Decimal value = plain.value;
        if (!value.isZero())
            value.exponent += power;
        return value;
    }
    for (const markings::Reading& r : markings::readMarking(typed, kind).readings)
        if (r.kind == kind && r.value)
            return r.value;
    return std::nullopt;
}

// The band slot of a coil's colour and back: the bands' colours are the main window's twelve.
int slotOfBand(markings::Band band)
{
    switch (band) {
    case markings::Band::Gold:
        return slot::Gold;
    case markings::Band::Silver:
        return slot::Silver;
    case markings::Band::None:
        return slot::NotAColor;
    default:
        return slot::Black + static_cast<int>(band) - static_cast<int>(markings::Band::Black);
    }
}

markings::Band bandOfSlot(int s)
{
    if (s == slot::Gold)
        return markings::Band::Gold;
    if (s == slot::Silver)
        return markings::Band::Silver;
    if (s >= slot::Black && s <= slot::White)
        return static_cast<markings::Band>(static_cast<int>(markings::Band::Black) + s - slot::Black);
    return markings::Band::None;
}

} // namespace

ValueFinderWindow::ValueFinderWindow(QWidget* mainWindow)
    : QDialog(mainWindow)
    , ui_(std::make_unique<Ui::ValueFinderWindow>())
{
    setUpWithInstalledFamilies(*ui_, this);
    // Resizable: at 200 % on a laptop's screen the pages need more room than there is, and scroll.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(false);

    for (const ToleranceChoice& t : tolerances())
        ui_->toleranceBox->addItem(fromUtf8(std::string(t.text)) + u" %"_s, t.hundredths);
    ui_->toleranceBox->setCurrentIndex(ui_->toleranceBox->findData(500));
    ui_->coefficientBox->addItem(u"нет"_s, 0);
    for (const CoefficientChoice& c : coefficients())
        ui_->coefficientBox->addItem(QString::number(c.ppm) + u" ppm/K"_s, c.ppm);
    // "авто" holds no count: the coding chooses one.
    ui_->bandCountBox->addItem(u"авто"_s);
    for (BandCount count : {BandCount::Four, BandCount::Five, BandCount::Six})
        ui_->bandCountBox->addItem(QString::number(bandsIn(count)), QVariant::fromValue(count));

    ui_->kindBox->addItem(u"резистор"_s, static_cast<int>(markings::PartKind::Resistor));
    ui_->kindBox->addItem(u"конденсатор"_s, static_cast<int>(markings::PartKind::Capacitor));
    ui_->kindBox->addItem(u"катушка"_s, static_cast<int>(markings::PartKind::Coil));

    makeCoilBandBoxes();

    // The result lines keep their size whatever they say, so the window keeps its own: each as
    // many lines high as its longest text needs (the colours' refusal with its nearest values, four).
    const QFontMetrics metrics(font());
    const int width = metrics.averageCharWidth() * 46;
    for (QLabel* line : {ui_->colorsResult, ui_->seriesResult, ui_->limitsResult, ui_->otherEndResult, ui_->smdResult,
             ui_->smdCodesResult}) {
        const int lines = line == ui_->limitsResult || line == ui_->smdCodesResult ? 1
            : line == ui_->colorsResult                                            ? 4
                                                                                   : 3;
        line->setFixedSize(width, metrics.lineSpacing() * lines);
    }
    ui_->colorStrip->setFixedSize(colorStripWidth(), metrics.lineSpacing() + 4);
    // The readings and markings are as many lines as they take, as wide as the other results.
    for (QLabel* line : {ui_->markingResult, ui_->valueMarkingsResult, coilBandsResult_})
        line->setFixedWidth(width);

    connect(ui_->valueEdit, &QLineEdit::textChanged, this, &ValueFinderWindow::updateColors);
    for (QComboBox* box : {ui_->toleranceBox, ui_->coefficientBox, ui_->bandCountBox})
        connect(box, &QComboBox::currentIndexChanged, this, &ValueFinderWindow::updateColors);
    connect(ui_->valueEdit, &QLineEdit::returnPressed, this, &ValueFinderWindow::showInMainWindow);
    connect(ui_->showButton, &QPushButton::clicked, this, &ValueFinderWindow::showInMainWindow);
    connect(ui_->smdEdit, &QLineEdit::textChanged, this, &ValueFinderWindow::updateSmdReading);
    connect(ui_->smdEdit, &QLineEdit::returnPressed, this, &ValueFinderWindow::useSmdCode);
    connect(ui_->smdButton, &QPushButton::clicked, this, &ValueFinderWindow::useSmdCode);
    connect(ui_->kindBox, &QComboBox::currentIndexChanged, this, [this] {
        applyPartKind();
        emit partKindChanged(partKind());
    });
    connect(ui_->markingEdit, &QLineEdit::textChanged, this, &ValueFinderWindow::updateMarkingReadings);
    connect(ui_->valueEdit, &QLineEdit::textChanged, this, &ValueFinderWindow::updateValueMarkings);
    connect(ui_->letterBox, &QComboBox::currentIndexChanged, this, &ValueFinderWindow::updateValueMarkings);
    connect(ui_->voltageEdit, &QLineEdit::textChanged, this, &ValueFinderWindow::updateValueMarkings);

    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages wherever the focus is: the tab widget turns them
    // only for keys its pages leave alone, and a text box takes Ctrl+Tab.
    const auto turn = [this](int step) {
        // Hidden pages (those of resistors alone, for a capacitor or a coil) are passed over.
        const int count = ui_->pages->count();
        int index = ui_->pages->currentIndex();
        for (int tried = 0; tried < count; ++tried) {
            index = (index + step + count) % count;
            if (ui_->pages->isTabVisible(index))
                break;
        }
        ui_->pages->setCurrentIndex(index);
    };
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [turn] { turn(1); });
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [turn] { turn(-1); });

    // Every page scrolls where the window is smaller than the page (a small screen scaled up).
    const int valueTab = ui_->pages->indexOf(ui_->valuePage);
    const QString valueTitle = ui_->pages->tabText(valueTab);
    ui_->pages->removeTab(valueTab);
    ui_->pages->insertTab(valueTab, scrolled(ui_->valuePage), valueTitle);
    ui_->pages->setCurrentIndex(valueTab);

    // "Составить", "Делитель" and "Фото" are made when first shown, so that opening the window costs the
    // first page alone. Made as their tab shows, before the tab widget hands the keyboard to the
    // page it turns to.
    ui_->composeTab->installEventFilter(this);
    ui_->dividerTab->installEventFilter(this);
    ui_->photoTab->installEventFilter(this);
    // Tab goes from a page's last control to the page tabs, then to the kind of part and into the
    // page: the kind box, made first, would otherwise come between the last control and the tabs.
    setTabOrder(ui_->pages->tabBar(), ui_->kindBox);
    resize(openingSize());
    // The first page's value field has the keyboard when the window opens, not the page tabs.
    ui_->valueEdit->setFocus();

    applyPartKind();
    updateColors();
    updateSmdReading();
    showReading(Reading());
}

ValueFinderWindow::~ValueFinderWindow() = default;

bool ValueFinderWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show
        && (watched == ui_->composeTab || watched == ui_->dividerTab || watched == ui_->photoTab))
        makePage(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

void ValueFinderWindow::makePage(QWidget* tab)
{
    if (!tab->layout()->isEmpty())
        return;
    QWidget* page = nullptr;
    if (tab == ui_->composeTab) {
        // Made in its tab, so that it measures its texts with the window's font from the start.
        auto* compose = new ComposePage(tab);
        connect(compose, &ComposePage::readingAsked, this, &ValueFinderWindow::readingAsked);
        // The page composes the kind of part chosen above the pages, from the first show on.
        compose->setPartKind(partKind());
        connect(this, &ValueFinderWindow::partKindChanged, compose, &ComposePage::setPartKind);
        page = compose;
    } else if (tab == ui_->photoTab) {
        auto* photo = new PhotoPage(tab);
        connect(photo, &PhotoPage::readingAsked, this, &ValueFinderWindow::readingAsked);
        page = photo;
    } else {
        auto* divider = new DividerPage(tab);
        connect(divider, &DividerPage::readingAsked, this, &ValueFinderWindow::readingAsked);
        page = divider;
    }
    QScrollArea* area = scrolled(page);
    tab->layout()->addWidget(area);
    askForInstalledFamilies(area);
    // Shown now, not when the layout gets to it: the tab widget looks for a control to give the
    // keyboard to right after this.
    area->show();
}

QScrollArea* ValueFinderWindow::scrolled(QWidget* page)
{
    // A page larger than the window scrolls; its lists take what the window gives beyond that.
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + u"Scroll"_s);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(page);
    area->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    return area;
}

QSize ValueFinderWindow::openingSize() const
{
    // About the size it had when it was fixed: small enough to open beside a centred main window
    // on a 1920 × 1080 screen; "Составить" scrolls the few lines more it needs. Within the
    // screen's free area less a frame, on a small screen scaled up.
    const QFontMetrics metrics(font());
    QSize wanted(metrics.averageCharWidth() * 104, metrics.lineSpacing() * 56);
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen) {
        const QSize frame(16, 48);
        wanted = wanted.boundedTo(screen->availableGeometry().size() - frame);
    }
    return wanted.expandedTo(minimumSizeHint());
}

Coding ValueFinderWindow::coding() const
{
    const QVariant chosen = ui_->bandCountBox->currentData();
    const std::optional<BandCount> bands = chosen.isValid() ? std::optional(chosen.value<BandCount>()) : std::nullopt;
    const std::string typed = ui_->valueEdit->text().toStdString();
    const int tolerance = ui_->toleranceBox->currentData().toInt();
    const int coefficient = ui_->coefficientBox->currentData().toInt();
    // The letter code with a tolerance letter ("4K7J") is a value too, with the letter's tolerance (which
    // "Допуск" shows where its list has it; ±20 % it has not, and the coding says so).
    if (const auto code = markings::readLetterCode(typed); code && parseValue(typed).status != ParseStatus::Ok)
        return codeValue(
            code->value, code->toleranceHundredths != 0 ? code->toleranceHundredths : tolerance, coefficient, bands);
    return codeTyped(typed, tolerance, coefficient, bands);
}

void ValueFinderWindow::updateColors()
{
    if (const auto code = markings::readLetterCode(ui_->valueEdit->text().toStdString())) {
        const int index = ui_->toleranceBox->findData(code->toleranceHundredths);
        if (code->toleranceHundredths != 0 && index >= 0) {
            const QSignalBlocker quiet(ui_->toleranceBox);
            ui_->toleranceBox->setCurrentIndex(index);
        }
    }
    const Coding c = coding();
    ui_->showButton->setEnabled(c.ok());
    if (!c.ok()) {
        setLine(ui_->colorsResult, fromUtf8(explain(c)));
        ui_->colorStrip->setPixmap(QPixmap());
        return;
    }
    setLine(ui_->colorsResult, colorNames(c));
    ui_->colorStrip->setPixmap(
        colorStrip(c, ui_->colorStrip->size(), devicePixelRatioF(), palette().color(QPalette::WindowText)));
}

void ValueFinderWindow::showInMainWindow()
{
    const Coding c = coding();
    if (c.ok())
        emit readingAsked(Reading {*c.bands, c.bandSlots, QString()});
}

void ValueFinderWindow::updateSmdReading()
{
    const SmdReading r = readSmdCode(ui_->smdEdit->text().toStdString());
    setLine(ui_->smdResult, fromUtf8(smdLine(r)));
    ui_->smdButton->setEnabled(r.ok());
}

void ValueFinderWindow::useSmdCode()
{
    const SmdReading r = readSmdCode(ui_->smdEdit->text().toStdString());
    if (!r.ok())
        return;
    if (r.toleranceHundredths != 0)
        ui_->toleranceBox->setCurrentIndex(ui_->toleranceBox->findData(r.toleranceHundredths));
    ui_->valueEdit->setText(fromUtf8(formatValue(r.value)));
}

markings::PartKind ValueFinderWindow::partKind() const
{
    return static_cast<markings::PartKind>(ui_->kindBox->currentData().toInt());
}

void ValueFinderWindow::applyPartKind()
{
    const markings::PartKind kind = partKind();
    const bool resistor = kind == markings::PartKind::Resistor;
    for (QWidget* w : std::initializer_list<QWidget*> {ui_->toleranceCaption, ui_->toleranceBox,
             ui_->coefficientCaption, ui_->coefficientBox, ui_->bandCountCaption, ui_->bandCountBox, ui_->colorsCaption,
             ui_->colorsResult, ui_->colorStrip, ui_->showButton, ui_->smdCaption, ui_->smdEdit, ui_->smdButton,
             ui_->smdResult, ui_->checkGroup})
        w->setVisible(resistor);
    ui_->markingGroup->setVisible(!resistor);
    for (QWidget* w :
        std::initializer_list<QWidget*> {coilBandsCaption_, coilBandsRow_, coilBandsResult_->parentWidget()})
        w->setVisible(kind == markings::PartKind::Coil);
    const bool capacitor = kind == markings::PartKind::Capacitor;
    ui_->voltageCaption->setVisible(capacitor);
    ui_->voltageEdit->setVisible(capacitor);
    // A divider of resistors and a resistor's bands on a photo mean nothing for the other kinds.
    for (QWidget* tab : {ui_->dividerTab, ui_->photoTab})
        ui_->pages->setTabVisible(ui_->pages->indexOf(tab), resistor);

    // The tolerance letters of the kind; a letter chosen before stays where the kind has it.
    const QVariant letter = ui_->letterBox->currentData();
    {
        const QSignalBlocker quiet(ui_->letterBox);
        ui_->letterBox->clear();
        ui_->letterBox->addItem(u"нет"_s, 0);
        for (const markings::ToleranceOption& t : markings::toleranceOptions(kind))
            ui_->letterBox->addItem(fromUtf8(t.text), static_cast<int>(t.letter));
        ui_->letterBox->setCurrentIndex(std::max(0, ui_->letterBox->findData(letter)));
    }
    updateMarkingReadings();
    updateValueMarkings();
}

void ValueFinderWindow::updateMarkingReadings()
{
    const markings::PartKind kind = partKind();
    const markings::Readings r = markings::readMarking(ui_->markingEdit->text().toStdString(), kind);
    if (!r.ok()) {
        setLines(ui_->markingResult, fromUtf8(r.refusal));
        return;
    }
    QStringList lines;
    if (r.readings.front().kind != kind)
        lines << u"Как "_s + (kind == markings::PartKind::Coil ? u"катушка"_s : u"конденсатор"_s)
                + u" не читается; у других деталей:"_s;
    for (const markings::Reading& reading : r.readings) {
        const QString line = fromUtf8(markings::readingLine(reading));
        lines << (reading.kind == kind ? line
                                       : fromUtf8(std::string(markings::kindName(reading.kind))) + u": "_s + line);
    }
    setLines(ui_->markingResult, lines.join(u'\n'));
}

void ValueFinderWindow::updateValueMarkings()
{
    const markings::PartKind kind = partKind();
    if (kind == markings::PartKind::Resistor)
        return;
    const auto value = typedValue(ui_->valueEdit->text(), kind);
    if (ui_->valueEdit->text().trimmed().isEmpty() || !value || value->isZero()) {
        setLines(ui_->valueMarkingsResult,
            ui_->valueEdit->text().trimmed().isEmpty() ? u"Введите номинал."_s : u"Номинал не читается."_s);
        return;
    }
    std::optional<markings::Decimal> volts;
    const QString voltsText = ui_->voltageEdit->text().trimmed();
    if (kind == markings::PartKind::Capacitor && !voltsText.isEmpty()) {
        const Parsed v = parseValue(voltsText.toStdString());
        if (v.status == ParseStatus::Ok && !v.value.isZero())
            volts = v.value;
    }
    const markings::Markings m
        = markings::markingsOf(kind, *value, static_cast<char>(ui_->letterBox->currentData().toInt()), volts);
    QStringList lines {u"= "_s + fromUtf8(markings::formatValue(kind, *value))};
    for (const markings::Marking& k : m.markings)
        lines << fromUtf8(k.text) + u" — "_s + fromUtf8(k.why);
    for (const std::string& why : m.refusals)
        lines << fromUtf8(why);
    setLines(ui_->valueMarkingsResult, lines.join(u'\n'));
}

void ValueFinderWindow::makeCoilBandBoxes()
{
    // Every box offers the twelve colours, digits first as a coil's bands read, and "нет полосы":
    // the library says which colour a place cannot hold.
    std::vector<int> offered;
    for (int b = static_cast<int>(markings::Band::Black); b <= static_cast<int>(markings::Band::Silver); ++b)
        offered.push_back(slotOfBand(static_cast<markings::Band>(b)));
    auto* listStyle = new ColorListStyle;
    listStyle->setParent(this);
    coilBandsRow_ = new QWidget(ui_->markingGroup);
    auto* row = new QHBoxLayout(coilBandsRow_);
    row->setContentsMargins(0, 0, 0, 0);
    QWidget* before = ui_->voltageEdit;
    for (std::size_t k = 0; k < coilBandBoxes_.size(); ++k) {
        auto* box = new ColorListBox(coilBandsRow_);
        listStyle->apply(box);
        fillColorBox(box, offered);
        box->insertItem(
            0, QString::fromStdString(std::string(markings::bandName(markings::Band::None))), int(slot::NotAColor));
        box->setCurrentIndex(0);
        box->setAccessibleName(u"Полоса %1"_s.arg(k + 1));
        // Five abreast within the page's width.
        box->setFixedWidth(QFontMetrics(font()).averageCharWidth() * 16);
        row->addWidget(box);
        setTabOrder(before, box);
        before = box;
        connect(box, &QComboBox::currentIndexChanged, this, &ValueFinderWindow::updateCoilBands);
        coilBandBoxes_[k] = box;
    }
    row->addStretch();

    coilBandsCaption_ = new QLabel(u"Полосы"_s, ui_->markingGroup);
    coilBandsCaption_->setBuddy(coilBandBoxes_.front());
    // Below the boxes the bands' strip, and what they read beside it.
    auto* resultRow = new QWidget(ui_->markingGroup);
    auto* results = new QHBoxLayout(resultRow);
    results->setContentsMargins(0, 0, 0, 0);
    coilBandsStrip_ = new QLabel(resultRow);
    coilBandsStrip_->setFixedSize(colorStripWidth(), QFontMetrics(font()).lineSpacing() + 4);
    coilBandsStrip_->setAlignment(Qt::AlignTop);
    results->addWidget(coilBandsStrip_, 0, Qt::AlignTop);
    coilBandsResult_ = new QLabel(resultRow);
    coilBandsResult_->setObjectName(u"coilBandsResult"_s);
    coilBandsResult_->setAccessibleName(u"Значение полос"_s);
    coilBandsResult_->setWordWrap(true);
    coilBandsResult_->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    coilBandsResult_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* grid = static_cast<QGridLayout*>(ui_->markingGroup->layout());
    grid->addWidget(coilBandsCaption_, 5, 0);
    // The boxes under their caption across the group, wide enough for the colours' names.
    grid->addWidget(coilBandsRow_, 6, 0, 1, 2);
    results->addWidget(coilBandsResult_, 0, Qt::AlignTop);
    results->addStretch();
    grid->addWidget(resultRow, 7, 0, 1, 2);
    updateCoilBands();
}

void ValueFinderWindow::updateCoilBands()
{
    // The bands up to the last one picked; the military code's left-off tolerance band is a band.
    std::vector<markings::Band> bands;
    std::array<int, 5> picked {};
    for (std::size_t k = 0; k < coilBandBoxes_.size(); ++k) {
        picked[k] = pickedSlot(coilBandBoxes_[k]);
        bands.push_back(bandOfSlot(picked[k]));
    }
    while (!bands.empty() && bands.back() == markings::Band::None)
        bands.pop_back();
    if (bands.size() == 4 && bands.front() == markings::Band::Silver)
        bands.push_back(markings::Band::None);
    std::vector<int> shown;
    for (std::size_t k = 0; k < bands.size(); ++k)
        if (picked[k] != slot::NotAColor)
            shown.push_back(picked[k]);
    coilBandsStrip_->setPixmap(
        colorStrip(shown, coilBandsStrip_->size(), devicePixelRatioF(), palette().color(QPalette::WindowText)));
    if (bands.empty()) {
        setLines(coilBandsResult_, u"Выберите цвета полос."_s);
        return;
    }
    const markings::Readings r = markings::readCoilBands(bands);
    if (!r.ok()) {
        setLines(coilBandsResult_, fromUtf8(r.refusal));
        return;
    }
    QStringList lines;
    for (const markings::Reading& reading : r.readings)
        lines << fromUtf8(markings::readingLine(reading));
    setLines(coilBandsResult_, lines.join(u'\n'));
}

void ValueFinderWindow::showReading(const Reading& now)
{
    const auto r = readBands(now.bands, now.bandSlots);
    const QString none = u"—"_s;
    setLine(ui_->seriesResult, r ? fromUtf8(seriesLine(checkSeries(r->value, r->toleranceHundredths))) : none);
    setLine(ui_->limitsResult, r ? fromUtf8(limitsLine(r->value, r->toleranceHundredths)) : none);
    setLine(ui_->smdCodesResult, r ? markingCodes(r->value, r->toleranceHundredths) : none);
    if (!r) {
        setLine(ui_->otherEndResult, none);
        return;
    }
    const OtherEnd other = readOtherEnd(now.bands, now.bandSlots);
    if (!other.valid) {
        QString why = fromUtf8(other.why);
        why[0] = why[0].toUpper();
        setLine(ui_->otherEndResult, why + u'.');
        return;
    }
    // The other end is shown as the library writes it; its series comes from its colours.
    const QString text = askNominal(now.bands, other.bandSlots).trimmed();
    const auto otherReading = readBands(now.bands, other.bandSlots);
    const QString series = otherReading
        ? fromUtf8(seriesLine(checkSeries(otherReading->value, otherReading->toleranceHundredths)))
        : QString();
    setLine(ui_->otherEndResult,
        joinNames(other.bandSlots, now.bands) + u": "_s + text
            + (series.isEmpty() ? QString() : u" ("_s + series + u')'));
}
