// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dividerpage.h"

#include <QTreeWidget>

#include "answertext.h"
#include "busybar.h"
#include "colorstrip.h"
#include "partsetbox.h"
#include "partslist.h"
#include "quantity.h"
#include "ui_dividerpage.h"

using namespace Qt::StringLiterals;
using namespace valuecode;

namespace {

constexpr int DebounceMs = 150;
constexpr int AnswerRole = Qt::UserRole;
enum Limit { NoLimit, TotalLimit, CurrentLimit };

} // namespace

DividerPage::DividerPage(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::DividerPage>())
    , search_(this, [this](Outcome outcome) { arrived(std::move(outcome)); })
{
    ui_->setupUi(this);
    busy_ = new BusyBar(ui_->dividerBusyBar, [this] { return std::pair(search_.done(), search_.total()); });
    ui_->limitBox->addItem(u"Ничего больше"_s, NoLimit);
    ui_->limitBox->addItem(u"Сопротивление"_s, TotalLimit);
    ui_->limitBox->addItem(u"Ток при Uвх"_s, CurrentLimit);

    const QFontMetrics metrics(font());
    ui_->dividerPartsList->setIconSize(QSize(colorStripWidth(), metrics.height()));
    // The voltages, deviations, limits and currents show whole; the arms and powers share the rest,
    // a long one cut, whole in its tool tip.
    sizeList(ui_->dividerAnswersList, {15, 15, 9, 10, 15, 8, 15}, 8,
        {QString(), QString(), u"≈888,88 мВ"_s, u"−0,0088 %"_s, u"8,888 … 8,888 мВ"_s, u"≈888,88 мкА"_s});
    sizeList(ui_->dividerPartsList, {15, 46, 14}, 4, {u"4 × 8,88 кОм 0,25 %"_s});
    // The result line keeps its size whatever it says: two lines, as wide as the page.
    ui_->dividerResult->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    ui_->dividerResult->setFixedHeight(metrics.lineSpacing() * 2);
    copyRowsOnCtrlC(ui_->dividerAnswersList);
    copyRowsOnCtrlC(ui_->dividerPartsList);

    debounce_.setSingleShot(true);
    debounce_.setInterval(DebounceMs);
    connect(&debounce_, &QTimer::timeout, this, &DividerPage::startSearch);
    for (QLineEdit* edit : {ui_->uInEdit, ui_->uOutEdit, ui_->ratioEdit, ui_->limitEdit}) {
        connect(edit, &QLineEdit::textChanged, this, &DividerPage::changed);
        connect(edit, &QLineEdit::returnPressed, this, &DividerPage::startSearch);
    }
    connect(ui_->voltsButton, &QRadioButton::toggled, this, &DividerPage::followMode);
    connect(ui_->limitBox, &QComboBox::currentIndexChanged, this, &DividerPage::followMode);
    connect(ui_->perArmBox, &QSpinBox::valueChanged, this, &DividerPage::changed);
    connect(ui_->dividerSetBox, &PartSetBox::changed, this, &DividerPage::changed);
    connect(ui_->dividerSetBox, &PartSetBox::fileMessage, this, &DividerPage::setResultLine);
    connect(ui_->dividerAnswersList, &QTreeWidget::currentItemChanged, this, &DividerPage::showChosenAnswer);
    connect(ui_->dividerPartsList, &QTreeWidget::currentItemChanged, this, [this] {
        ui_->dividerShowButton->setEnabled(readingOfChosenPart(ui_->dividerPartsList, shownTolerance_).has_value());
    });
    connect(ui_->dividerShowButton, &QPushButton::clicked, this, [this] {
        if (const auto reading = readingOfChosenPart(ui_->dividerPartsList, shownTolerance_))
            emit readingAsked(*reading);
    });

    ui_->dividerShowButton->setEnabled(false);
    followMode();
}

DividerPage::~DividerPage() = default;

void DividerPage::letFormulasFallBack() { letFontsFallBack({ui_->dividerAnswersList, ui_->dividerResult}); }

void DividerPage::setResultLine(const QString& text) { showResultLine(ui_->dividerResult, text); }

void DividerPage::followMode()
{
    const bool volts = ui_->voltsButton->isChecked();
    ui_->uInEdit->setEnabled(volts);
    ui_->uOutEdit->setEnabled(volts);
    ui_->ratioEdit->setEnabled(!volts);
    const int limit = ui_->limitBox->currentData().toInt();
    ui_->limitEdit->setEnabled(limit != NoLimit);
    ui_->limitEdit->setPlaceholderText(limit == TotalLimit ? u"10 кОм"_s
            : limit == CurrentLimit                        ? u"1 мА"_s
                                                           : QString());
    changed();
}

void DividerPage::changed()
{
    search_.cancel();
    busy_->ended();
    debounce_.start();
}

std::optional<compose::DividerRequest> DividerPage::request(QString& problem) const
{
    compose::DividerRequest r;
    const auto need = [&](const QString& typed, bool amperes, const QString& what) -> std::optional<Decimal> {
        if (typed.trimmed().isEmpty()) {
            problem = u"Введите %1."_s.arg(what);
            return std::nullopt;
        }
        const auto value = readQuantity(typed, amperes);
        if (!value)
            problem = u"%1 — не число: нужно, например, 12, 3,3 В или 500 мВ."_s.arg(what);
        return value;
    };
    if (ui_->voltsButton->isChecked()) {
        const auto uIn = need(ui_->uInEdit->text(), false, u"Uвх"_s);
        if (!uIn)
            return std::nullopt;
        const auto uOut = need(ui_->uOutEdit->text(), false, u"Uвых"_s);
        if (!uOut)
            return std::nullopt;
        r.uIn = *uIn;
        r.uOut = *uOut;
    } else {
        const auto ratio = need(ui_->ratioEdit->text(), false, u"отношение Uвых/Uвх"_s);
        if (!ratio)
            return std::nullopt;
        r.uIn = makeDecimal("1", 0);
        r.uOut = *ratio;
    }
    switch (ui_->limitBox->currentData().toInt()) {
    case TotalLimit: {
        const Parsed total = parseValue(ui_->limitEdit->text().toStdString());
        if (total.status != ParseStatus::Ok) {
            problem = total.status == ParseStatus::Empty
                ? u"Введите сопротивление делителя, например 10k."_s
                : u"Сопротивление делителя — не номинал: нужно число с множителем или единицей, например 10k."_s;
            return std::nullopt;
        }
        r.total = total.value;
        break;
    }
    case CurrentLimit: {
        const auto current = need(ui_->limitEdit->text(), true, u"ток при Uвх"_s);
        if (!current) {
            if (!ui_->limitEdit->text().trimmed().isEmpty())
                problem = u"Ток при Uвх — не число: нужно, например, 1 мА или 200 мкА."_s;
            return std::nullopt;
        }
        r.currentAmps = *current;
        break;
    }
    default:
        break;
    }
    r.maxPerArm = ui_->perArmBox->value();
    return r;
}

void DividerPage::startSearch()
{
    debounce_.stop();
    search_.cancel();
    busy_->ended();
    QString problem;
    std::optional<compose::DividerRequest> asked = request(problem);
    if (!asked) {
        setResultLine(problem);
        return;
    }
    PartSetBox::Choice choice = ui_->dividerSetBox->choice();
    if (!choice.problem.isEmpty()) {
        setResultLine(choice.problem);
        return;
    }
    setNote_ = choice.note;
    searchedTolerance_ = ui_->dividerSetBox->toleranceHundredths(choice);
    asked->toleranceHundredths = choice.toleranceHundredths;
    if (!*choice.built)
        setResultLine(u"Готовлю таблицы деталей…"_s);
    search_.start([choice = std::move(choice), asked = *asked](
                      const std::atomic<bool>* stop, const BackgroundSearch<Outcome>::Progress& progress) {
        Outcome outcome;
        outcome.set = choice.set.get();
        if (outcome.set.set && !*stop)
            outcome.result = compose::divide(*outcome.set.set, asked, stop, progress);
        return outcome;
    });
    busy_->started();
}

void DividerPage::arrived(Outcome outcome)
{
    busy_->ended();
    if (!outcome.set.set) {
        setResultLine(answertext::refusal(outcome.set));
        return;
    }
    const compose::DividerResult& r = outcome.result;
    if (r.stopped)
        return;
    if (r.refusal != compose::DividerRefusal::None) {
        setResultLine(answertext::refusal(r));
        return;
    }
    answers_ = r.answers;
    shownTolerance_ = searchedTolerance_;
    ui_->dividerAnswersList->clear();
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        const compose::DividerAnswer& a = answers_[i];
        auto* row = new QTreeWidgetItem(ui_->dividerAnswersList,
            {answertext::formula(a.upper), answertext::formula(a.lower), answertext::uOut(a), answertext::deviation(a),
                answertext::uOutRange(a), answertext::current(a),
                answertext::power(a.powerUpper) + u" / "_s + answertext::power(a.powerLower)});
        for (int c = 0; c < row->columnCount(); ++c)
            row->setToolTip(c, row->text(c));
        row->setToolTip(6, u"Вверху %1, внизу %2"_s.arg(answertext::power(a.powerUpper), answertext::power(a.powerLower)));
        row->setData(0, AnswerRole, int(i));
    }
    QStringList line;
    if (!answers_.empty()) {
        const compose::DividerAnswer& best = answers_.front();
        line << u"Лучший: вверху %1, внизу %2, Uвых %3 (%4)."_s.arg(
            answertext::formula(best.upper), answertext::formula(best.lower), answertext::uOut(best),
            answertext::deviation(best));
    }
    if (!setNote_.isEmpty())
        line << setNote_;
    setResultLine(line.join(u' '));
    if (ui_->dividerAnswersList->topLevelItemCount() > 0)
        ui_->dividerAnswersList->setCurrentItem(ui_->dividerAnswersList->topLevelItem(0));
    else
        showChosenAnswer();
}

void DividerPage::showChosenAnswer()
{
    const QTreeWidgetItem* row = ui_->dividerAnswersList->currentItem();
    const int i = row ? row->data(0, AnswerRole).toInt() : -1;
    std::vector<Decimal> parts;
    if (i >= 0 && std::size_t(i) < answers_.size()) {
        const compose::DividerAnswer& a = answers_[std::size_t(i)];
        parts = a.upper.parts;
        parts.insert(parts.end(), a.lower.parts.begin(), a.lower.parts.end());
    }
    showParts(ui_->dividerPartsList, parts, shownTolerance_);
    ui_->dividerShowButton->setEnabled(readingOfChosenPart(ui_->dividerPartsList, shownTolerance_).has_value());
}
