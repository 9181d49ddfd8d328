// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dividerpage.h"

#include <QTreeWidget>

#include "answertext.h"
#include "colorstrip.h"
#include "partsetbox.h"
#include "partslist.h"
#include "quantity.h"
#include "ui_dividerpage.h"

using namespace Qt::StringLiterals;
using namespace valuecode;

namespace {

constexpr int AnswerRole = Qt::UserRole;
enum Limit { TotalLimit, CurrentLimit };
// What was typed for each limit, kept in its item while the other is chosen.
constexpr int TypedRole = Qt::UserRole + 1;

// A divider as its row reads (arms, Uвых, deviation, limits, current, powers), with the tool tips
// that differ from the texts.
struct Row {
    QStringList texts;
    QString powerTip;
};
Row answerRow(const compose::DividerAnswer& a)
{
    const QString upper = answertext::power(a.powerUpper), lower = answertext::power(a.powerLower);
    return {{answertext::formula(a.upper), answertext::formula(a.lower), answertext::uOut(a), answertext::deviation(a),
                answertext::uOutRange(a), answertext::current(a), upper + u" / "_s + lower},
        u"Вверху %1, внизу %2"_s.arg(upper, lower)};
}

// What the result line says when the set or the search refuses; empty when neither does.
QString refusalLine(const compose::SetResult& set, const compose::DividerResult& result)
{
    return !set.set ? answertext::refusal(set) : answertext::refusal(result);
}

} // namespace

DividerPage::DividerPage(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::DividerPage>())
{
    ui_->setupUi(this);
    search_ = std::make_unique<PageSearch<Outcome>>(this,
        PageSearch<Outcome>::Page {ui_->dividerResult, ui_->dividerBusyBar, [this] { return ask(); },
            [this](Outcome outcome) { return show(std::move(outcome)); }, [this] { clearAnswers(); }});
    // The total resistance is always asked for: among dividers alike in their ratio the one
    // nearest it comes first. 10 кОм unless the user says otherwise, or asks for a current.
    ui_->limitBox->addItem(u"Сопротивление"_s, TotalLimit);
    ui_->limitBox->addItem(u"Ток при Uвх"_s, CurrentLimit);
    ui_->limitBox->setItemData(0, u"10 кОм"_s, TypedRole);
    ui_->limitEdit->setText(u"10 кОм"_s);
    // Arms of 100 Ом to 1 МОм: below, a divider wastes power; above, its leakage and noise count.
    ui_->dividerSetBox->setSeriesRange(u"100 Ом"_s, u"1 МОм"_s);

    useFormulaFont({ui_->dividerAnswersList, ui_->dividerResult});
    const QFontMetrics metrics(font());
    ui_->dividerPartsList->setIconSize(QSize(colorStripWidth(), metrics.height()));
    sizeList(ui_->dividerAnswersList, 5, ListHeight::Grows);
    sizeList(ui_->dividerPartsList, 4, ListHeight::Fixed);
    // The result line: two lines at least, more where a long refusal needs them.
    useResultLine(ui_->dividerResult);
    copyRowsOnCtrlC(ui_->dividerAnswersList);
    copyRowsOnCtrlC(ui_->dividerPartsList);

    const auto changed = [this] { search_->changed(); };
    for (QLineEdit* edit : {ui_->uInEdit, ui_->uOutEdit, ui_->ratioEdit, ui_->limitEdit}) {
        connect(edit, &QLineEdit::textChanged, this, changed);
        connect(edit, &QLineEdit::returnPressed, this, [this] { search_->startNow(); });
    }
    connect(ui_->voltsButton, &QRadioButton::toggled, this, &DividerPage::followMode);
    connect(ui_->limitBox, &QComboBox::currentIndexChanged, this, [this](int chosen) {
        ui_->limitBox->setItemData(1 - chosen, ui_->limitEdit->text(), TypedRole);
        ui_->limitEdit->setText(ui_->limitBox->itemData(chosen, TypedRole).toString());
        followMode();
    });
    connect(ui_->perArmBox, &QSpinBox::valueChanged, this, changed);
    connect(ui_->dividerSetBox, &PartSetBox::changed, this, changed);
    connect(ui_->dividerSetBox, &PartSetBox::fileMessage, this, [this](const QString& line) { search_->tell(line); });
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

void DividerPage::followMode()
{
    const bool volts = ui_->voltsButton->isChecked();
    ui_->uInEdit->setEnabled(volts);
    ui_->uOutEdit->setEnabled(volts);
    ui_->ratioEdit->setEnabled(!volts);
    ui_->limitEdit->setPlaceholderText(ui_->limitBox->currentData().toInt() == TotalLimit ? u"10 кОм"_s : u"1 мА"_s);
    // Given as a ratio, the divider is computed for Uвх = 1 В: its current and powers say so.
    QTreeWidgetItem* headings = ui_->dividerAnswersList->headerItem();
    headings->setText(5, volts ? u"Ток"_s : u"Ток при Uвх = 1 В"_s);
    headings->setText(6, volts ? u"Мощность"_s : u"Мощность при Uвх = 1 В"_s);
    search_->changed();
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

PageSearch<DividerPage::Outcome>::Asked DividerPage::ask()
{
    QString problem;
    std::optional<compose::DividerRequest> asked = request(problem);
    if (!asked)
        return {problem, {}, {}};
    PartSetBox::Choice choice = ui_->dividerSetBox->choice();
    if (!choice.problem.isEmpty())
        return {choice.problem, {}, {}};
    setNote_ = choice.note;
    searchedTolerance_ = ui_->dividerSetBox->toleranceHundredths(choice);
    asked->toleranceHundredths = choice.toleranceHundredths;
    const QString wait = *choice.built ? QString() : u"Готовлю таблицы деталей…"_s;
    return {QString(), wait,
        [choice = std::move(choice), asked = *asked](
            const std::atomic<bool>* stop, const PageSearch<Outcome>::Progress& progress) {
            Outcome outcome;
            outcome.set = choice.set.get();
            if (outcome.set.set && !*stop)
                outcome.result = compose::divide(*outcome.set.set, asked, stop, progress);
            return outcome;
        }};
}

PageSearch<DividerPage::Outcome>::Shown DividerPage::show(Outcome outcome)
{
    if (const QString refusal = refusalLine(outcome.set, outcome.result); !refusal.isEmpty())
        return {refusal, true};
    answers_ = outcome.result.answers;
    shownTolerance_ = searchedTolerance_;
    ui_->dividerAnswersList->clear();
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        const Row texts = answerRow(answers_[i]);
        auto* row = new QTreeWidgetItem(ui_->dividerAnswersList, texts.texts);
        for (int c = 0; c < row->columnCount(); ++c)
            row->setToolTip(c, row->text(c));
        row->setToolTip(6, texts.powerTip);
        row->setData(0, AnswerRole, int(i));
    }
    QStringList line;
    if (!answers_.empty()) {
        const QStringList best = answerRow(answers_.front()).texts;
        line << u"Лучший: вверху %1, внизу %2, Uвых %3 (%4)."_s.arg(best[0], best[1], best[2], best[3]);
    }
    if (!setNote_.isEmpty())
        line << setNote_;
    if (ui_->dividerAnswersList->topLevelItemCount() > 0)
        ui_->dividerAnswersList->setCurrentItem(ui_->dividerAnswersList->topLevelItem(0));
    else
        showChosenAnswer();
    return {line.join(u' '), false};
}

void DividerPage::clearAnswers()
{
    answers_.clear();
    ui_->dividerAnswersList->clear();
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
