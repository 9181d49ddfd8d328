// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "partsetbox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStandardPaths>

#include "answertext.h"
#include "coding.h"
#include "textfile.h"
#include "ui_partsetbox.h"

using namespace Qt::StringLiterals;
using namespace valuecode;

namespace {

QString percent(int hundredths)
{
    const ToleranceChoice* t = toleranceOf(hundredths);
    return (t ? QString::fromUtf8(t->text.data(), qsizetype(t->text.size())) : QString::number(hundredths / 100))
        + u" %"_s;
}

// A bound of the series' range, or why it is none.
QString readBound(compose::PartKind kind, const QString& text, const QString& name, Decimal& value)
{
    const compose::KindValue parsed = compose::parseKindValue(kind, text.toStdString());
    if (parsed.problem == compose::ValueProblem::None) {
        value = parsed.value;
        return {};
    }
    switch (kind) {
    case compose::PartKind::Resistor:
        break;
    case compose::PartKind::Capacitor:
        return u"Граница ряда «%1» — не ёмкость: нужно число с единицей или буквой, например 10p, 4n7 или 100 мкФ."_s
            .arg(name);
    case compose::PartKind::Coil:
        return u"Граница ряда «%1» — не индуктивность: нужно число с единицей или буквой, например 2N7, 4R7 или 10 мГн."_s
            .arg(name);
    }
    return u"Граница ряда «%1» — не номинал: нужно число с множителем или единицей, например 10R или 4k7."_s.arg(name);
}

QString listHint(compose::PartKind kind)
{
    switch (kind) {
    case compose::PartKind::Resistor:
        break;
    case compose::PartKind::Capacitor:
        return u"10p, 4n7, 100n, 2,2u, 1Н5, 4,7 мкФ …"_s;
    case compose::PartKind::Coil:
        return u"2N7, 47 нГн, 4R7, 10u, 1 мГн …"_s;
    }
    return u"100, 220, 470, 1k, 2k2, 4k7 …"_s;
}

QString textKey(const Decimal& d) { return QString::fromStdString(d.digits) + u'e' + QString::number(d.exponent); }

QFileDialog* listDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& folder)
{
    auto* dialog = new QFileDialog(parent, QString(), folder);
    dialog->setObjectName(u"partListDialog"_s);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setWindowTitle(
        mode == QFileDialog::AcceptOpen ? u"Открыть список деталей"_s : u"Сохранить список деталей"_s);
    dialog->setNameFilters({u"Списки деталей (*.txt)"_s, u"Все файлы (*)"_s});
    if (mode == QFileDialog::AcceptSave)
        dialog->setDefaultSuffix(u"txt"_s);
    // Qt's own dialog on every desktop, as for the bitmap (askPictureSavePath, outside Windows).
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

} // namespace

PartSetBox::PartSetBox(QWidget* parent)
    : QGroupBox(parent)
    , ui_(std::make_unique<Ui::PartSetBox>())
{
    ui_->setupUi(this);
    offerSeries(compose::SeriesName::E24);
    ui_->setToleranceBox->addItem(QString(), 0); // named by nameOwnTolerance
    ui_->setToleranceBox->addItem(u"20 %"_s, 2000);
    for (const ToleranceChoice& t : tolerances())
        ui_->setToleranceBox->addItem(percent(t.hundredths), t.hundredths);
    // The bounds are short values: a field as wide as "1,5 МОм" and some.
    for (QLineEdit* edit : {ui_->fromEdit, ui_->toEdit})
        edit->setFixedWidth(fontMetrics().averageCharWidth() * 12);
    // Six lines of the list in view: a list typed one value a line, as files hold them, shows
    // a useful part of itself.
    ui_->ownListEdit->setFixedHeight(fontMetrics().lineSpacing() * 6 + 2 * ui_->ownListEdit->frameWidth() + 8);
    connect(ui_->seriesBox, &QComboBox::currentIndexChanged, this, &PartSetBox::nameOwnTolerance);

    connect(ui_->seriesButton, &QRadioButton::toggled, this, &PartSetBox::followMode);
    connect(ui_->seriesBox, &QComboBox::currentIndexChanged, this, &PartSetBox::changed);
    connect(ui_->setToleranceBox, &QComboBox::currentIndexChanged, this, &PartSetBox::changed);
    for (QLineEdit* edit : {ui_->fromEdit, ui_->toEdit})
        connect(edit, &QLineEdit::textChanged, this, &PartSetBox::changed);
    connect(ui_->ownListEdit, &QPlainTextEdit::textChanged, this, &PartSetBox::changed);
    connect(ui_->openButton, &QPushButton::clicked, this, &PartSetBox::openList);
    connect(ui_->saveButton, &QPushButton::clicked, this, &PartSetBox::saveList);
    followMode();
}

PartSetBox::~PartSetBox() = default;

void PartSetBox::offerSeries(compose::SeriesName chosen)
{
    const QSignalBlocker quiet(ui_->seriesBox);
    ui_->seriesBox->clear();
    for (compose::SeriesName s : compose::seriesOffered(kind_))
        ui_->seriesBox->addItem(QString::fromStdString(compose::seriesNameText(s)), int(s));
    const int at = ui_->seriesBox->findData(int(chosen));
    ui_->seriesBox->setCurrentIndex(at >= 0 ? at : ui_->seriesBox->findData(int(compose::SeriesName::E24)));
}

void PartSetBox::setPartKind(compose::PartKind kind)
{
    if (kind == kind_)
        return;
    typed_[kind_] = {ui_->fromEdit->text(), ui_->toEdit->text(), ui_->ownListEdit->toPlainText(),
        compose::SeriesName(ui_->seriesBox->currentData().toInt())};
    kind_ = kind;
    Typed t;
    if (const auto kept = typed_.find(kind); kept != typed_.end()) {
        t = kept->second;
    } else {
        t.from = QString::fromStdString(compose::formatKindValue(kind, compose::defaultLow(kind)));
        t.to = QString::fromStdString(compose::formatKindValue(kind, compose::defaultHigh(kind)));
    }
    {
        const QSignalBlocker quietFrom(ui_->fromEdit), quietTo(ui_->toEdit), quietList(ui_->ownListEdit);
        offerSeries(t.series);
        ui_->fromEdit->setText(t.from);
        ui_->toEdit->setText(t.to);
        ui_->ownListEdit->setPlainText(t.list);
    }
    ui_->ownListEdit->setPlaceholderText(listHint(kind));
    nameOwnTolerance();
    emit changed();
}

void PartSetBox::followMode()
{
    const bool own = ui_->ownButton->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*> {ui_->seriesBox, ui_->fromEdit, ui_->toEdit})
        w->setEnabled(!own);
    for (QWidget* w : std::initializer_list<QWidget*> {ui_->ownListEdit, ui_->openButton, ui_->saveButton})
        w->setEnabled(own);
    nameOwnTolerance();
    emit changed();
}

void PartSetBox::nameOwnTolerance()
{
    // Own parts carry no tolerance of a series: they are taken at the usual 5 % unless one is chosen.
    const bool own = ui_->ownButton->isChecked();
    const int hundredths = own
        ? compose::ownToleranceHundredths
        : compose::impliedToleranceHundredths(compose::SeriesName(ui_->seriesBox->currentData().toInt()));
    ui_->setToleranceBox->setItemText(
        0, (own ? u"не указан, считать %1"_s : u"свой у ряда, %1"_s).arg(percent(hundredths)));
}

void PartSetBox::setSeriesRange(const QString& from, const QString& to)
{
    ui_->fromEdit->setText(from);
    ui_->toEdit->setText(to);
}

PartSetBox::Choice PartSetBox::choice()
{
    Choice c;
    c.toleranceHundredths = ui_->setToleranceBox->currentData().toInt();
    c.own = ui_->ownButton->isChecked();
    if (c.own) {
        compose::PartList list = compose::readPartList(ui_->ownListEdit->toPlainText().toStdString(), kind_);
        const QString message = answertext::listMessage(list, kind_);
        c.values = std::move(list.values);
        if (c.values.empty())
            c.problem = message;
        else
            c.note = message;
        c.key = u"own"_s;
        for (const Decimal& v : c.values)
            c.key += u' ' + textKey(v);
    } else {
        c.series = compose::SeriesName(ui_->seriesBox->currentData().toInt());
        c.problem = readBound(kind_, ui_->fromEdit->text(), u"от"_s, c.low);
        if (c.problem.isEmpty())
            c.problem = readBound(kind_, ui_->toEdit->text(), u"до"_s, c.high);
        c.key = ui_->seriesBox->currentText() + u' ' + textKey(c.low) + u' ' + textKey(c.high);
    }
    if (!c.problem.isEmpty())
        return c;
    c.key += u' ' + QString::number(int(kind_));
    if (c.key != keptKey_ || !kept_.valid()) {
        auto built = std::make_shared<std::atomic<bool>>(false);
        kept_ = std::async(std::launch::deferred,
            [own = c.own, values = c.values, series = c.series, low = c.low, high = c.high, kind = kind_, built] {
                compose::SetResult r
                    = own ? compose::ownSet(values, kind) : compose::seriesSet(series, low, high, kind);
                *built = true;
                return r;
            }).share();
        keptKey_ = c.key;
        keptBuilt_ = std::move(built);
    }
    c.set = kept_;
    c.built = keptBuilt_;
    return c;
}

void PartSetBox::rememberFolderOf(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.isDir())
        listFolder_ = folder.absoluteFilePath();
}

QString PartSetBox::listFolder() const
{
    if (!listFolder_.isEmpty())
        return listFolder_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

int PartSetBox::toleranceHundredths(const Choice& choice) const
{
    if (choice.toleranceHundredths != 0)
        return choice.toleranceHundredths;
    return choice.own ? compose::ownToleranceHundredths : compose::impliedToleranceHundredths(choice.series);
}

void PartSetBox::openList()
{
    QPointer<QFileDialog> dialog = listDialog(this, QFileDialog::AcceptOpen, listFolder());
    const auto deleteDialog = qScopeGuard([&dialog] { delete dialog; });
    if (dialog->exec() != QDialog::Accepted || !dialog || dialog->selectedFiles().isEmpty())
        return;
    const QString path = dialog->selectedFiles().constFirst();
    rememberFolderOf(path);
    const TextFileRead read = readTextFile(path);
    if (!read.problem.isEmpty()) {
        emit fileMessage(read.problem);
        return;
    }
    // The text as written: a list the reader partly refuses shows its lines to be mended.
    ui_->ownListEdit->setPlainText(QString::fromUtf8(read.bytes));
    emit fileMessage(u"Открыт список «%1»."_s.arg(QFileInfo(path).fileName()));
}

void PartSetBox::saveList()
{
    const compose::PartList list = compose::readPartList(ui_->ownListEdit->toPlainText().toStdString(), kind_);
    if (list.values.empty()) {
        emit fileMessage(u"Сохранять нечего: в списке нет ни одного номинала."_s);
        return;
    }
    QPointer<QFileDialog> dialog = listDialog(this, QFileDialog::AcceptSave, listFolder());
    const auto deleteDialog = qScopeGuard([&dialog] { delete dialog; });
    if (dialog->exec() != QDialog::Accepted || !dialog || dialog->selectedFiles().isEmpty())
        return;
    const QString path = dialog->selectedFiles().constFirst();
    rememberFolderOf(path);
    const QString problem = writeTextFile(path, QByteArray::fromStdString(compose::writePartList(list.values, kind_)));
    emit fileMessage(problem.isEmpty()
            ? u"Список сохранён в «%1»: номиналов %2."_s.arg(QFileInfo(path).fileName()).arg(list.values.size())
            : problem);
}
