// SPDX-License-Identifier: GPL-3.0-or-later
#include "valuefinderwindow.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "check.h"
#include "colors.h"
#include "cp1251text.h"
#include "decimal.h"
#include "installedfamilies.h"
#include "nominal_api.h"
#include "smd.h"
#include "ui_valuefinderwindow.h"

using namespace Qt::StringLiterals;
using namespace valuecode;

namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// A colour's name as the main window's lists spell it.
QString colorName(int slot) { return toQString(colorOfSlot(slot)); }

// Reads only the first count entries, in strip order, so count must not exceed 6; whatever the
// later slots hold is ignored.
QString joinNames(const std::array<int, 6>& bandSlots, int count)
{
    QStringList names;
    for (int b = 0; b < count; ++b)
        names << colorName(bandSlots[static_cast<std::size_t>(b)]);
    return names.join(u", "_s);
}

// The colour of each band slot on the strip, in master order.
constexpr std::array<QRgb, 12> StripColors = {
    0xffc0c0c0, // silver
    0xffd4a017, // gold
    0xff000000, // black
    0xff8b4513, // brown
    0xffe00000, // red
    0xffff8c00, // orange
    0xffffe000, // yellow
    0xff00a000, // green
    0xff40a0ff, // blue
    0xff8a2be2, // violet
    0xff808080, // grey
    0xffffffff, // white
};

// The library's text for six band names, with its own flags and buffer: the main window's
// query data stays untouched.
QString nominalOf(int count, const std::array<int, 6>& bandSlots)
{
    // Zero-filled, so with four or five bands the names past count stay blank, yet all six
    // pointers below are still valid to pass.
    std::array<ColorName, 6> names {};
    for (int b = 0; b < count; ++b)
        names[static_cast<std::size_t>(b)] = colorOfSlot(bandSlots[static_cast<std::size_t>(b)]);
    ShortString<NominalCapacity> text;
    // Of the three flags, only the one matching count is true; a count outside 4 to 6 would set
    // none of them.
    GetResistNominal(names[0].data(), names[1].data(), names[2].data(), names[3].data(), names[4].data(),
        names[5].data(), count == 4, count == 5, count == 6, text.data(), NominalMaxLength);
    return toQString(text);
}

// A result line: screen readers read its caption as the name and what it says as the description.
void setLine(QLabel* line, const QString& text)
{
    line->setText(text);
    line->setAccessibleDescription(text);
}

// The codes that mark a reading: an EIA-96 code says 1 %, so it marks only a reading of 1 %.
QString smdCodesText(const Decimal& value, int toleranceHundredths)
{
    QStringList codes;
    for (const SmdCode& code : smdCodes(value))
        if (code.toleranceHundredths == 0 || code.toleranceHundredths == toleranceHundredths)
            codes << fromUtf8(code.text);
    return codes.isEmpty() ? u"нет"_s : codes.join(u", "_s);
}

// Gives an empty string when the text does not parse as a nominal; followReading() uses that to
// drop the bracketed part of its line.
QString seriesOfText(const QString& text)
{
    const auto r = readNominalText(text.toStdString());
    return r ? fromUtf8(seriesLine(checkSeries(r->value, r->toleranceHundredths))) : QString();
}

} // namespace

// Either callback may be empty; each is tested before it is called. The boxes are filled before
// their signals are connected, so updateColors() does not run on half-filled boxes.
ValueFinderWindow::ValueFinderWindow(QWidget* mainWindow, ReadingSource reading, Applier apply)
    : QDialog(mainWindow)
    , reading_(std::move(reading))
    , apply_(std::move(apply))
{
    setupUi(this);
    askForInstalledFamilies(this);
    // These flags replace the whole set, and CustomizeWindowHint turns off the default title-bar
    // hints, so each one wanted has to be listed here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);

    // The item data, not the text, is what the rest of the class works with: coding() reads it and
    // useSmdCode() searches by it. It is in hundredths of a percent, so 5 % is 500.
    for (const ToleranceChoice& t : tolerances())
        toleranceBox->addItem(fromUtf8(std::string(t.text)) + u" %"_s, t.hundredths);
    toleranceBox->setCurrentIndex(toleranceBox->findData(500));
    coefficientBox->addItem(u"нет"_s, 0);
    for (const CoefficientChoice& c : coefficients())
        coefficientBox->addItem(QString::number(c.ppm) + u" ppm/K"_s, c.ppm);
    // The 0 stands for the automatic choice: it matches no case in coding(), which then keeps
    // BandChoice::Auto.
    bandCountBox->addItem(u"авто"_s, 0);
    for (int n : {4, 5, 6})
        bandCountBox->addItem(QString::number(n), n);

    // The result lines keep their size whatever they say, so the window keeps its own: each as
    // many lines high as its longest text needs (the colours' refusal with its nearest values, four).
    const QFontMetrics metrics(font());
    const int width = metrics.averageCharWidth() * 46;
    for (QLabel* line : {colorsResult, seriesResult, limitsResult, otherEndResult, smdResult, smdCodesResult}) {
        const int lines = line == limitsResult || line == smdCodesResult ? 1 : line == colorsResult ? 4 : 3;
        line->setFixedSize(width, metrics.lineSpacing() * lines);
    }
    // Room for six bands at a 14-pixel step plus a margin, 86 pixels in all; the step must agree
    // with the one updateColors() draws with.
    colorStrip->setFixedSize(6 * 14 + 2, metrics.lineSpacing() + 4);

    valueEdit->setAccessibleName(u"Номинал"_s);
    toleranceBox->setAccessibleName(u"Допуск"_s);
    coefficientBox->setAccessibleName(u"ТКС"_s);
    bandCountBox->setAccessibleName(u"Полос"_s);
    showButton->setAccessibleName(showButton->text());
    colorsResult->setAccessibleName(u"Цвета"_s);
    seriesResult->setAccessibleName(u"Ряд"_s);
    limitsResult->setAccessibleName(u"Пределы"_s);
    otherEndResult->setAccessibleName(u"С другой стороны"_s);
    smdEdit->setAccessibleName(u"Код SMD"_s);
    smdButton->setAccessibleName(smdButton->text());
    smdResult->setAccessibleName(u"Значение кода SMD"_s);
    smdCodesResult->setAccessibleName(u"Код SMD"_s);

    // Any change to the four inputs recomputes the colours at once, so code that sets these
    // widgets need not call updateColors() itself.
    connect(valueEdit, &QLineEdit::textChanged, this, &ValueFinderWindow::updateColors);
    for (QComboBox* box : {toleranceBox, coefficientBox, bandCountBox})
        connect(box, &QComboBox::currentIndexChanged, this, &ValueFinderWindow::updateColors);
    connect(valueEdit, &QLineEdit::returnPressed, this, &ValueFinderWindow::showInMainWindow);
    connect(showButton, &QPushButton::clicked, this, &ValueFinderWindow::showInMainWindow);
    connect(smdEdit, &QLineEdit::textChanged, this, &ValueFinderWindow::updateSmdReading);
    connect(smdEdit, &QLineEdit::returnPressed, this, &ValueFinderWindow::useSmdCode);
    connect(smdButton, &QPushButton::clicked, this, &ValueFinderWindow::useSmdCode);

    // No signal has reached the slots yet, so the lines are filled by hand. followReading() is
    // connected to nothing here: it samples the main window's reading now and again only when
    // called.
    updateColors();
    updateSmdReading();
    followReading();
}

ValueFinderWindow::~ValueFinderWindow() = default;

// The one place where the inputs become a Coding. updateColors() and showInMainWindow() both use
// it, so what is shown and what is applied follow the same rules.
Coding ValueFinderWindow::coding() const
{
    BandChoice bands = BandChoice::Auto;
    switch (bandCountBox->currentData().toInt()) {
    case 4:
        bands = BandChoice::Four;
        break;
    case 5:
        bands = BandChoice::Five;
        break;
    case 6:
        bands = BandChoice::Six;
        break;
    }
    return codeTyped(valueEdit->text().toStdString(), toleranceBox->currentData().toInt(),
        coefficientBox->currentData().toInt(), bands);
}

void ValueFinderWindow::updateColors()
{
    const Coding c = coding();
    showButton->setEnabled(c.ok());
    // On failure the explanation takes the place of the colour names and the strip is emptied, so
    // the bands of an earlier value do not linger.
    if (!c.ok()) {
        setLine(colorsResult, fromUtf8(explain(c)));
        colorStrip->setPixmap(QPixmap());
        return;
    }
    setLine(colorsResult, joinNames(c.bandSlots, c.bandCount));

    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 2 the
    // 86-pixel strip gets 172 real pixels, and the coordinates below stay the same. The ratio must
    // be set before the painter is opened.
    QPixmap strip(colorStrip->size() * ratio);
    strip.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, so the gaps between bands and any unused places must be
    // cleared first.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int b = 0; b < c.bandCount; ++b) {
        // Slots count from 1 and the table from 0: slot 1 takes entry 0 (silver), slot 12 entry 11
        // (white).
        painter.setBrush(
            QColor::fromRgb(StripColors[static_cast<std::size_t>(c.bandSlots[static_cast<std::size_t>(b)] - 1)]));
        // Band b starts at 1 + 14b, so the sixth starts at 71; with its one-pixel outline it ends
        // at 83, inside the 86.
        painter.drawRect(QRect(1 + b * 14, 1, 12, colorStrip->height() - 3));
    }
    painter.end();
    colorStrip->setPixmap(strip);
}

void ValueFinderWindow::showInMainWindow()
{
    // Checked again here because Enter in the value field also leads to this slot, and a disabled
    // button does not stop that.
    const Coding c = coding();
    if (c.ok() && apply_)
        apply_(c.bandCount, c.bandSlots);
}

void ValueFinderWindow::updateSmdReading()
{
    const SmdReading r = readSmdCode(smdEdit->text().toStdString());
    setLine(smdResult, fromUtf8(smdLine(r)));
    smdButton->setEnabled(r.ok());
}

void ValueFinderWindow::useSmdCode()
{
    const SmdReading r = readSmdCode(smdEdit->text().toStdString());
    if (!r.ok())
        return;
    // Zero means the code states no tolerance, so the user's choice is kept.
    if (r.toleranceHundredths != 0)
        toleranceBox->setCurrentIndex(toleranceBox->findData(r.toleranceHundredths));
    // Changing the text fires textChanged, which redraws the colours with the tolerance already
    // set above.
    valueEdit->setText(fromUtf8(formatValue(r.value)));
}

void ValueFinderWindow::followReading()
{
    // Taken once, so that all the lines below describe the same state of the main window.
    const MainReading now = reading_ ? reading_() : MainReading {};
    const auto r = readNominalText(now.text.toStdString());
    const QString none = u"—"_s;
    setLine(seriesResult, r ? fromUtf8(seriesLine(checkSeries(r->value, r->toleranceHundredths))) : none);
    setLine(limitsResult, r ? fromUtf8(limitsLine(r->value, r->toleranceHundredths)) : none);
    setLine(smdCodesResult, r ? smdCodesText(r->value, r->toleranceHundredths) : none);

    // The count is tested first, since it bounds the range that all_of walks. Only that many slots
    // must hold a colour from 1 to 12; with four bands, the fifth and sixth are not looked at.
    const bool complete = now.bandCount >= 4 && now.bandCount <= 6
        && std::all_of(
            now.bandSlots.begin(), now.bandSlots.begin() + now.bandCount, [](int s) { return s >= 1 && s <= 12; });
    if (!r || !complete) {
        setLine(otherEndResult, none);
        return;
    }
    const OtherEnd other = readOtherEnd(now.bandCount, now.bandSlots);
    if (!other.valid) {
        // The reason is made into a sentence by raising its first letter and adding a full stop;
        // it must not be empty, as that letter is accessed directly.
        QString why = fromUtf8(other.why);
        why[0] = why[0].toUpper();
        setLine(otherEndResult, why + u'.');
        return;
    }
    const QString text = nominalOf(now.bandCount, other.bandSlots).trimmed();
    // The series is checked with the value and tolerance read from the reversed bands' own text,
    // not with those of the main reading.
    const QString series = seriesOfText(text);
    setLine(otherEndResult,
        joinNames(other.bandSlots, now.bandCount) + u": "_s + text
            + (series.isEmpty() ? QString() : u" ("_s + series + u')'));
}

void ValueFinderWindow::changeEvent(QEvent* event)
{
    // Repeats for the new font what the constructor requested at the start; every event still goes
    // on to QDialog.
    if (event->type() == QEvent::FontChange)
        askForInstalledFamily(this);
    QDialog::changeEvent(event);
}
