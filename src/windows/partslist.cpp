// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "partslist.h"

#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QTreeWidget>

#include <cstdlib>

#include "answertext.h"
#include "colorstrip.h"
#include "smd.h"

using namespace Qt::StringLiterals;
using namespace valuecode;

namespace {

constexpr int ValueRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Kept in a row: the value's digits and exponent.
QVariant store(const Decimal& d) { return QStringList {fromUtf8(d.digits), QString::number(d.exponent)}; }
Decimal restore(const QVariant& v)
{
    const QStringList parts = v.toStringList();
    return parts.size() == 2 ? makeDecimal(parts[0].toStdString(), parts[1].toInt()) : Decimal {};
}

Coding codePart(const Decimal& value, int toleranceHundredths)
{
    return codeValue(value, nearestBandTolerance(toleranceHundredths), 0, std::nullopt);
}

// An EIA-96 code says 1 %: it marks a part only at 1 %.
} // namespace

int nearestBandTolerance(int toleranceHundredths)
{
    int best = 0;
    for (const ToleranceChoice& t : tolerances())
        if (best == 0 || std::abs(t.hundredths - toleranceHundredths) < std::abs(best - toleranceHundredths))
            best = t.hundredths;
    return best;
}

void showParts(QTreeWidget* list, const std::vector<Decimal>& parts, int toleranceHundredths, compose::PartKind kind)
{
    list->clear();
    const int bandTolerance = nearestBandTolerance(toleranceHundredths);
    const ToleranceChoice* t = toleranceOf(bandTolerance);
    // A resistor's tolerance as its bands can say it; another part's as the set has it.
    const QString percent
        = (kind == compose::PartKind::Resistor ? fromUtf8(std::string(t->text))
                                               : QString::number(toleranceHundredths / 100.0).replace(u'.', u','))
        + u" %"_s;
    const QSize stripSize = list->iconSize();
    std::vector<std::pair<Decimal, int>> counted;
    for (const Decimal& part : parts) {
        auto it = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == part; });
        if (it == counted.end())
            counted.emplace_back(part, 1);
        else
            ++it->second;
    }
    for (const auto& [value, count] : counted) {
        auto* row = new QTreeWidgetItem(list);
        row->setText(0,
            (count > 1 ? QString::number(count) + u" × "_s : QString())
                + fromUtf8(compose::formatKindValue(kind, value)) + u' ' + percent);
        row->setToolTip(0, row->text(0));
        row->setData(0, ValueRole, store(value));
        row->setData(0, KindRole, int(kind));
        if (kind != compose::PartKind::Resistor) {
            const QString marking = answertext::partMarking(kind, value);
            row->setText(2, marking.isEmpty() ? u"нет"_s : marking);
            row->setToolTip(2, row->text(2));
            continue;
        }
        const Coding c = codePart(value, toleranceHundredths);
        if (c.ok()) {
            const QPixmap strip
                = colorStrip(c, stripSize, list->devicePixelRatioF(), list->palette().color(QPalette::WindowText));
            // The same strip on a chosen row: left to the style, it is tinted with the selection's
            // colour, and the chosen part's bands then show other colours than the main window's.
            QIcon icon(strip);
            icon.addPixmap(strip, QIcon::Selected);
            row->setIcon(1, icon);
            row->setText(1, colorNames(c));
            row->setToolTip(1, colorNames(c));
        } else {
            row->setText(1, fromUtf8(explain(c)));
        }
        row->setText(2, markingCodes(value, bandTolerance));
    }
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

std::optional<Reading> readingOfChosenPart(const QTreeWidget* list, int toleranceHundredths)
{
    const QTreeWidgetItem* row = list->currentItem();
    if (!row || row->data(0, KindRole).toInt() != int(compose::PartKind::Resistor))
        return std::nullopt;
    const Coding c = codePart(restore(row->data(0, ValueRole)), toleranceHundredths);
    if (!c.ok())
        return std::nullopt;
    return Reading {*c.bands, c.bandSlots, QString()};
}

void sizeList(QTreeWidget* list, int rows, ListHeight height)
{
    // Each column as wide as its widest text, heading included: nothing is cut, and a list
    // narrower than its columns scrolls sideways.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QFontMetrics metrics(list->font());
    const int rowHeight = std::max(metrics.height(), list->iconSize().height()) + 4;
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    const int wanted = list->header()->sizeHint().height() + rows * rowHeight + 2 * list->frameWidth() + scrollBar + 2;
    if (height == ListHeight::Grows) {
        list->setMinimumHeight(wanted);
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    } else {
        list->setFixedHeight(wanted);
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

QString rowsAsText(const QTreeWidget* list)
{
    QList<QTreeWidgetItem*> rows = list->selectedItems();
    if (rows.isEmpty()) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i);
    }
    std::sort(rows.begin(), rows.end(), [list](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return list->indexOfTopLevelItem(a) < list->indexOfTopLevelItem(b);
    });
    QStringList lines;
    for (const QTreeWidgetItem* row : rows) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            if (!list->isColumnHidden(c)) // what the list does not show is not copied either
                cells << row->text(c);
        lines << cells.join(u'\t');
    }
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

namespace {

// Ctrl+C on a list, taken before the list's own handling (which copies the current cell alone).
// A key press rather than an action with that shortcut: with a Cyrillic layout alone the key
// under "C" reaches the window's action for it by the key's place (KeyPositionShortcuts), and
// with four such lists in the window that was the first of them, not the one with the keyboard;
// a press the window has no action for goes to the focused control as Ctrl+C.
class RowsCopier : public QObject {
public:
    explicit RowsCopier(QTreeWidget* list)
        : QObject(list)
        , list_(list)
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != list_ || event->type() != QEvent::KeyPress
            || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        const QString text = rowsAsText(list_);
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
        return true;
    }

private:
    QTreeWidget* list_;
};

} // namespace

void copyRowsOnCtrlC(QTreeWidget* list) { new RowsCopier(list); }

QString markingCodes(const Decimal& value, int toleranceHundredths)
{
    QStringList codes;
    for (const SmdCode& code : smdCodes(value))
        if (code.toleranceHundredths == 0 || code.toleranceHundredths == toleranceHundredths)
            codes << QString::fromStdString(code.text);
    return codes.isEmpty() ? u"нет"_s : codes.join(u", "_s);
}

void useResultLine(QLabel* line)
{
    // As wide as the page gives, never wider; as high as its text needs there, two lines at least.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    line->setSizePolicy(policy);
    line->setMinimumHeight(line->fontMetrics().lineSpacing() * 2);
}

void showResultLine(QLabel* line, const QString& text)
{
    line->setText(text);
    line->setToolTip(text);
    line->setAccessibleDescription(text);
}

void useFormulaFont(std::initializer_list<QWidget*> controls)
{
    static const QChar parallel(0x2225);
    for (QWidget* w : controls) {
        QFont font = w->font();
        if (QFontMetrics(font).inFont(parallel))
            continue;
        bool found = false;
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : {u"DejaVu Sans"_s, u"Noto Sans"_s, u"FreeSans"_s, u"Nimbus Sans"_s}) {
            if (!installed.contains(family))
                continue;
            QFont candidate = font;
            candidate.setFamilies({family});
            if (QFontMetrics(candidate).inFont(parallel)) {
                font = candidate;
                found = true;
                break;
            }
        }
        // None installed: the glyph comes from whichever font has it.
        if (!found)
            font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::NoFontMerging));
        w->setFont(font);
    }
}
