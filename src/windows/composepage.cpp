// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "composepage.h"

#include <QTreeWidget>

#include "answertext.h"
#include "busybar.h"
#include "colorstrip.h"
#include "partsetbox.h"
#include "partslist.h"
#include "ui_composepage.h"

using namespace Qt::StringLiterals;
using namespace valuecode;

namespace {

constexpr int DebounceMs = 150;
constexpr int AnswerRole = Qt::UserRole;

} // namespace

ComposePage::ComposePage(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::ComposePage>())
    , search_(this, [this](Outcome outcome) { arrived(std::move(outcome)); })
{
    ui_->setupUi(this);
    busy_ = new BusyBar(ui_->composeBusyBar, [this] { return std::pair(search_.done(), search_.total()); });

    const QFontMetrics metrics(font());
    ui_->composePartsList->setIconSize(QSize(colorStripWidth(), metrics.height()));
    // The values, deviations and limits show whole; a long formula is cut, whole in its tool tip.
    sizeList(
        ui_->answersList, {36, 11, 11, 20}, 8, {QString(), u"≈888,88 кОм"_s, u"−0,0088 %"_s, u"8,888 … 8,888 кОм"_s});
    sizeList(ui_->composePartsList, {15, 46, 14}, 4, {u"4 × 8,88 кОм 0,25 %"_s});
    // The result line keeps its size whatever it says: two lines, as wide as the page.
    ui_->composeResult->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    ui_->composeResult->setFixedHeight(metrics.lineSpacing() * 2);
    copyRowsOnCtrlC(ui_->answersList);
    copyRowsOnCtrlC(ui_->composePartsList);

    debounce_.setSingleShot(true);
    debounce_.setInterval(DebounceMs);
    connect(&debounce_, &QTimer::timeout, this, &ComposePage::startSearch);
    connect(ui_->targetEdit, &QLineEdit::textChanged, this, &ComposePage::changed);
    connect(ui_->targetEdit, &QLineEdit::returnPressed, this, &ComposePage::startSearch);
    connect(ui_->maxPartsBox, &QSpinBox::valueChanged, this, &ComposePage::changed);
    connect(ui_->composeSetBox, &PartSetBox::changed, this, &ComposePage::changed);
    connect(ui_->composeSetBox, &PartSetBox::fileMessage, this, &ComposePage::setResultLine);
    connect(ui_->answersList, &QTreeWidget::currentItemChanged, this, &ComposePage::showChosenAnswer);
    connect(ui_->composePartsList, &QTreeWidget::currentItemChanged, this, [this] {
        ui_->composeShowButton->setEnabled(readingOfChosenPart(ui_->composePartsList, shownTolerance_).has_value());
    });
    connect(ui_->composeShowButton, &QPushButton::clicked, this, &ComposePage::showInMainWindow);

    ui_->composeShowButton->setEnabled(false);
    startSearch();
}

ComposePage::~ComposePage() = default;

void ComposePage::letFormulasFallBack() { letFontsFallBack({ui_->answersList, ui_->composeResult}); }

void ComposePage::setResultLine(const QString& text) { showResultLine(ui_->composeResult, text); }

void ComposePage::changed()
{
    // The running search answers what is no longer asked.
    search_.cancel();
    busy_->ended();
    debounce_.start();
}

void ComposePage::startSearch()
{
    debounce_.stop();
    search_.cancel();
    busy_->ended();
    const Parsed target = parseValue(ui_->targetEdit->text().toStdString());
    if (target.status == ParseStatus::Empty) {
        setResultLine(u"Введите номинал, который нужно составить, например 4k7, 470R или 2,2 МОм."_s);
        return;
    }
    if (target.status != ParseStatus::Ok) {
        setResultLine(u"Это не номинал: нужно число с множителем или единицей, например 4k7, 0R47 или 4,7 кОм."_s);
        return;
    }
    PartSetBox::Choice choice = ui_->composeSetBox->choice();
    if (!choice.problem.isEmpty()) {
        setResultLine(choice.problem);
        return;
    }
    setNote_ = choice.note;
    searchedTolerance_ = ui_->composeSetBox->toleranceHundredths(choice);
    compose::Request request;
    request.target = target.value;
    request.maxParts = ui_->maxPartsBox->value();
    request.toleranceHundredths = choice.toleranceHundredths;
    if (!*choice.built)
        setResultLine(u"Готовлю таблицы деталей…"_s);
    search_.start([choice = std::move(choice), request](
                      const std::atomic<bool>* stop, const BackgroundSearch<Outcome>::Progress& progress) {
        Outcome outcome;
        outcome.set = choice.set.get();
        if (outcome.set.set && !*stop)
            outcome.result = compose::search(*outcome.set.set, request, stop, progress);
        return outcome;
    });
    busy_->started();
}

void ComposePage::arrived(Outcome outcome)
{
    busy_->ended();
    if (!outcome.set.set) {
        setResultLine(answertext::refusal(outcome.set));
        return;
    }
    const compose::Result& r = outcome.result;
    if (r.stopped)
        return;
    if (r.refusal != compose::Refusal::None) {
        setResultLine(answertext::refusal(r));
        return;
    }

    // The best ten, then the best of each count that is not among them.
    answers_ = r.bestTen;
    for (const compose::Answer& a : r.bestPerCount) {
        if (std::none_of(
                answers_.begin(), answers_.end(), [&](const compose::Answer& b) { return b.shape == a.shape && b.parts == a.parts; }))
            answers_.push_back(a);
    }
    shownTolerance_ = searchedTolerance_;
    ui_->answersList->clear();
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        const compose::Answer& a = answers_[i];
        auto* row = new QTreeWidgetItem(ui_->answersList,
            {answertext::formula(a), answertext::value(a), answertext::deviation(a), answertext::range(a)});
        row->setData(0, AnswerRole, int(i));
        for (int c = 0; c < row->columnCount(); ++c)
            row->setToolTip(c, row->text(c));
    }
    QStringList line;
    if (!answers_.empty()) {
        const compose::Answer& best = answers_.front();
        line << u"Лучшее: %1 = %2 (%3)."_s.arg(
            answertext::formula(best), answertext::value(best), answertext::deviation(best));
    }
    if (!setNote_.isEmpty())
        line << setNote_;
    setResultLine(line.join(u' '));
    if (ui_->answersList->topLevelItemCount() > 0)
        ui_->answersList->setCurrentItem(ui_->answersList->topLevelItem(0));
    else
        showChosenAnswer();
}

void ComposePage::showChosenAnswer()
{
    const QTreeWidgetItem* row = ui_->answersList->currentItem();
    const int i = row ? row->data(0, AnswerRole).toInt() : -1;
    showParts(ui_->composePartsList,
        i >= 0 && std::size_t(i) < answers_.size() ? answers_[std::size_t(i)].parts : std::vector<Decimal> {},
        shownTolerance_);
    ui_->composeShowButton->setEnabled(readingOfChosenPart(ui_->composePartsList, shownTolerance_).has_value());
}

void ComposePage::showInMainWindow()
{
    if (const auto reading = readingOfChosenPart(ui_->composePartsList, shownTolerance_))
        emit readingAsked(*reading);
}
