// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "composepage.h"

#include <QSignalBlocker>
#include <QTreeWidget>

#include "answertext.h"
#include "colorstrip.h"
#include "partsetbox.h"
#include "partslist.h"
#include "ui_composepage.h"

using namespace Qt::StringLiterals;
using namespace valuecode;

namespace {

constexpr int AnswerRole = Qt::UserRole;

// An answer as its row reads: the network, its value, its deviation from the target, its limits.
QStringList answerRow(const compose::Answer& a)
{
    return {answertext::formula(a), answertext::value(a), answertext::deviation(a), answertext::range(a)};
}

// What the result line says when the set or the search refuses; empty when neither does.
QString refusalLine(const compose::SetResult& set, const compose::Result& result)
{
    return !set.set ? answertext::refusal(set) : answertext::refusal(result, set.kind);
}

// A value typed with a minus: said as the search says a zero, not as a text that is no value.
bool isNegative(compose::PartKind kind, const QString& typed)
{
    QString rest = typed.trimmed();
    if (!rest.startsWith(u'-') && !rest.startsWith(u'−'))
        return false;
    return compose::parseKindValue(kind, rest.mid(1).toStdString()).problem == compose::ValueProblem::None;
}

QString notPositive() { return u"Нужно значение больше нуля."_s; }

// Why the typed target is no value of the kind.
QString targetProblem(compose::PartKind kind, compose::ValueProblem problem)
{
    const bool capacitor = kind == compose::PartKind::Capacitor;
    switch (problem) {
    case compose::ValueProblem::None:
        return {};
    case compose::ValueProblem::Empty:
        if (kind == compose::PartKind::Resistor)
            return u"Введите номинал, который нужно составить, например 4k7, 470R или 2,2 МОм."_s;
        return capacitor ? u"Введите ёмкость, которую нужно составить, например 4n7, 100n или 2,2 мкФ."_s
                         : u"Введите индуктивность, которую нужно составить, например 4R7, 47 нГн или 1 мГн."_s;
    case compose::ValueProblem::NoUnit:
        return capacitor
            ? u"Нужна единица или буква: 100p, 100n или 100 мкФ — число без неё может значить и пФ, и мкФ."_s
            : u"Нужна единица или буква: 4R7, 100 нГн или 10 мГн."_s;
    case compose::ValueProblem::Ambiguous:
        return u"«m» можно прочесть как милли и как микро: напишите мФ или мкФ (µ, u)."_s;
    case compose::ValueProblem::NotAValue:
        break;
    }
    if (kind == compose::PartKind::Resistor)
        return u"Это не номинал: нужно число с множителем или единицей, например 4k7, 0R47 или 4,7 кОм."_s;
    return capacitor ? u"Это не ёмкость: нужно число с единицей или буквой, например 4n7, 100n или 4,7 мкФ."_s
                     : u"Это не индуктивность: нужно число с единицей или буквой, например 2N7, 4R7 или 4,7 мГн."_s;
}

} // namespace

ComposePage::ComposePage(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::ComposePage>())
{
    ui_->setupUi(this);
    search_ = std::make_unique<PageSearch<Outcome>>(this,
        PageSearch<Outcome>::Page {ui_->composeResult, ui_->composeBusyBar, [this] { return ask(); },
            [this](Outcome outcome) { return show(std::move(outcome)); }, [this] { clearAnswers(); }});

    useFormulaFont({ui_->answersList, ui_->perCountList, ui_->composeResult});
    const QFontMetrics metrics(font());
    ui_->composePartsList->setIconSize(QSize(colorStripWidth(), metrics.height()));
    sizeList(ui_->answersList, 5, ListHeight::Grows);
    sizeList(ui_->perCountList, 4, ListHeight::Fixed);
    sizeList(ui_->composePartsList, 4, ListHeight::Fixed);
    // The result line: two lines at least, more where a long refusal needs them.
    useResultLine(ui_->composeResult);
    copyRowsOnCtrlC(ui_->answersList);
    copyRowsOnCtrlC(ui_->perCountList);
    copyRowsOnCtrlC(ui_->composePartsList);

    const auto changed = [this] { search_->changed(); };
    connect(ui_->targetEdit, &QLineEdit::textChanged, this, changed);
    connect(ui_->targetEdit, &QLineEdit::returnPressed, this, [this] { search_->startNow(); });
    connect(ui_->maxPartsBox, &QSpinBox::valueChanged, this, changed);
    connect(ui_->composeSetBox, &PartSetBox::changed, this, changed);
    connect(ui_->composeSetBox, &PartSetBox::fileMessage, this, [this](const QString& line) { search_->tell(line); });
    for (QTreeWidget* list : {ui_->answersList, ui_->perCountList})
        connect(list, &QTreeWidget::currentItemChanged, this, [this, list] { showChosenAnswer(list); });
    connect(ui_->maxPartsBox, &QSpinBox::valueChanged, this, &ComposePage::captionPerCount);
    connect(ui_->composePartsList, &QTreeWidget::currentItemChanged, this, [this] {
        ui_->composeShowButton->setEnabled(readingOfChosenPart(ui_->composePartsList, shownTolerance_).has_value());
    });
    connect(ui_->composeShowButton, &QPushButton::clicked, this, &ComposePage::showInMainWindow);

    ui_->composeShowButton->setEnabled(false);
    captionPerCount();
    search_->startNow();
}

ComposePage::~ComposePage() = default;

PageSearch<ComposePage::Outcome>::Asked ComposePage::ask()
{
    const compose::KindValue target = compose::parseKindValue(kind_, ui_->targetEdit->text().toStdString());
    if (target.problem == compose::ValueProblem::NotAValue && isNegative(kind_, ui_->targetEdit->text()))
        return {notPositive(), {}, {}};
    if (target.problem != compose::ValueProblem::None)
        return {targetProblem(kind_, target.problem), {}, {}};
    PartSetBox::Choice choice = ui_->composeSetBox->choice();
    if (!choice.problem.isEmpty())
        return {choice.problem, {}, {}};
    setNote_ = choice.note;
    searchedTolerance_ = ui_->composeSetBox->toleranceHundredths(choice);
    compose::Request request;
    request.target = target.value;
    request.maxParts = ui_->maxPartsBox->value();
    request.toleranceHundredths = choice.toleranceHundredths;
    const QString wait = *choice.built ? QString() : u"Готовлю таблицы деталей…"_s;
    return {QString(), wait,
        [choice = std::move(choice), request](
            const std::atomic<bool>* stop, const PageSearch<Outcome>::Progress& progress) {
            Outcome outcome;
            outcome.set = choice.set.get();
            if (outcome.set.set && !*stop)
                outcome.result = compose::search(*outcome.set.set, request, stop, progress);
            return outcome;
        }};
}

PageSearch<ComposePage::Outcome>::Shown ComposePage::show(Outcome outcome)
{
    if (const QString refusal = refusalLine(outcome.set, outcome.result); !refusal.isEmpty())
        return {refusal, true};
    const compose::Result& r = outcome.result;

    // The best ten, and apart from them the best of each count of parts.
    answers_ = r.bestTen;
    perCount_ = r.bestPerCount;
    shownTolerance_ = searchedTolerance_;
    fillAnswers(ui_->answersList, answers_);
    fillAnswers(ui_->perCountList, perCount_);
    QStringList line;
    if (!answers_.empty()) {
        const QStringList best = answerRow(answers_.front());
        line << u"Лучшее: %1 = %2 (%3)."_s.arg(best[0], best[1], best[2]);
    }
    if (!setNote_.isEmpty())
        line << setNote_;
    if (ui_->answersList->topLevelItemCount() > 0)
        ui_->answersList->setCurrentItem(ui_->answersList->topLevelItem(0));
    else
        showChosenAnswer(ui_->answersList);
    return {line.join(u' '), false};
}

void ComposePage::setPartKind(compose::PartKind kind)
{
    if (kind == kind_)
        return;
    typedTargets_[kind_] = ui_->targetEdit->text();
    kind_ = kind;
    {
        const QSignalBlocker quiet(ui_->targetEdit);
        ui_->targetEdit->setText(typedTargets_[kind]);
    }
    // Capacitors and coils have no colours here: their parts show the codes printed on them.
    const bool resistor = kind == compose::PartKind::Resistor;
    ui_->composePartsList->setColumnHidden(1, !resistor);
    ui_->composePartsList->headerItem()->setText(2, resistor ? u"Код SMD"_s : u"Маркировка"_s);
    ui_->composeShowButton->setToolTip(resistor ? QString() : u"Главное окно показывает резисторы."_s);
    ui_->composeSetBox->setPartKind(kind);
    search_->startNow();
}

void ComposePage::clearAnswers()
{
    answers_.clear();
    perCount_.clear();
    ui_->answersList->clear();
    ui_->perCountList->clear();
    showChosenAnswer(ui_->answersList);
}

void ComposePage::fillAnswers(QTreeWidget* list, const std::vector<compose::Answer>& answers)
{
    const QSignalBlocker quiet(list); // the chosen answer is set once both lists are full
    list->clear();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        auto* row = new QTreeWidgetItem(list, answerRow(answers[i]));
        row->setData(0, AnswerRole, int(i));
        for (int c = 0; c < row->columnCount(); ++c)
            row->setToolTip(c, row->text(c));
    }
}

void ComposePage::captionPerCount()
{
    QStringList counts;
    for (int n = 1; n <= ui_->maxPartsBox->value(); ++n)
        counts << QString::number(n);
    const QString last = counts.takeLast();
    ui_->perCountCaption->setText(
        counts.isEmpty() ? u"Лучшее из 1 детали"_s : u"Лучшее из %1 и %2 деталей"_s.arg(counts.join(u", "_s), last));
    ui_->perCountList->setAccessibleDescription(ui_->perCountCaption->text());
}

void ComposePage::showChosenAnswer(QTreeWidget* from)
{
    // One answer is chosen in the two lists together: choosing in one takes the choice from the other.
    QTreeWidget* other = from == ui_->answersList ? ui_->perCountList : ui_->answersList;
    const QTreeWidgetItem* row = from->currentItem();
    if (row) {
        const QSignalBlocker quiet(other);
        other->setCurrentItem(nullptr);
        other->clearSelection();
    } else if (other->currentItem()) {
        return;
    }
    const std::vector<compose::Answer>& answers = from == ui_->answersList ? answers_ : perCount_;
    const int i = row ? row->data(0, AnswerRole).toInt() : -1;
    const bool chosen = i >= 0 && std::size_t(i) < answers.size();
    showParts(ui_->composePartsList, chosen ? answers[std::size_t(i)].parts : std::vector<Decimal> {}, shownTolerance_,
        chosen ? answers[std::size_t(i)].kind : kind_);
    ui_->composeShowButton->setEnabled(readingOfChosenPart(ui_->composePartsList, shownTolerance_).has_value());
}

void ComposePage::showInMainWindow()
{
    if (const auto reading = readingOfChosenPart(ui_->composePartsList, shownTolerance_))
        emit readingAsked(*reading);
}
