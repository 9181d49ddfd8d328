// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpmarkup.h"

#include <QRegularExpression>

#include <optional>

namespace helpdoc {

namespace {

QString substitute(const QString& text, const QMap<QString, QString>& values, QString* error)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{([A-Z_]+)\\}\\}"));
    QString out;
    qsizetype done = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(done, m.capturedStart() - done);
        const QString name = m.captured(1);
        if (!values.contains(name)) {
            *error = QStringLiteral("no value given for {{%1}}").arg(name);
            return {};
        }
        out += values.value(name);
        done = m.capturedEnd();
    }
    out += text.mid(done);
    return out;
}

QStringList tableCells(const QString& line)
{
    QString inner = line.trimmed();
    inner = inner.mid(1); // the leading '|'
    if (inner.endsWith(u'|'))
        inner.chop(1);
    QStringList cells = inner.split(u'|');
    for (QString& c : cells)
        c = c.trimmed();
    return cells;
}

bool isRule(const QStringList& cells)
{
    static const QRegularExpression dashes(QStringLiteral("^-{3,}$"));
    for (const QString& c : cells)
        if (!dashes.match(c).hasMatch())
            return false;
    return !cells.isEmpty();
}

class Parser {
public:
    Parser(const QMap<QString, QString>& pasted, const GeneratedRows& generated)
        : values(pasted)
        , rows(generated)
    {
    }

    ParseResult run(const QString& text)
    {
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size() && result.error.isEmpty(); ++i) {
            lineNo = i + 1;
            QString line = lines[i];
            if (line.endsWith(u'\r'))
                line.chop(1);
            take(line);
        }
        if (result.error.isEmpty())
            closeOpen();
        return result;
    }

private:
    void fail(const QString& what)
    {
        if (result.error.isEmpty())
            result.error = QStringLiteral("line %1: %2").arg(lineNo).arg(what);
    }

    void closeOpen()
    {
        if (open) {
            if (open->kind == Block::Kind::Table && open->rows.isEmpty())
                fail(QStringLiteral("table without rows"));
            result.blocks.append(*open);
            open.reset();
        }
    }

    void startBlock(Block::Kind kind, const QString& text)
    {
        closeOpen();
        Block b;
        b.kind = kind;
        b.text = text;
        open = b;
    }

    void heading(int level, const QString& title)
    {
        closeOpen();
        if (level == 1) {
            ++section;
            subsection = 0;
        } else {
            if (section == 0)
                fail(QStringLiteral("a subsection before the first section"));
            ++subsection;
        }
        Block b;
        b.kind = Block::Kind::Heading;
        b.level = level;
        b.text = title;
        b.number = level == 1 ? QString::number(section) : QStringLiteral("%1.%2").arg(section).arg(subsection);
        result.blocks.append(b);
    }

    void tableRow(const QStringList& cells)
    {
        if (!open || open->kind != Block::Kind::Table) {
            closeOpen();
            Block b;
            b.kind = Block::Kind::Table;
            b.widths = pendingWidths;
            pendingWidths.clear();
            open = b;
        }
        Block& t = *open;
        if (isRule(cells)) {
            if (t.rows.size() != 1 || t.headerRow)
                fail(QStringLiteral("a rule may only follow the first row of a table"));
            t.headerRow = true;
            return;
        }
        if (!t.rows.isEmpty() && cells.size() != t.rows.first().size())
            fail(QStringLiteral("row has %1 cells, the table %2").arg(cells.size()).arg(t.rows.first().size()));
        if (!t.widths.isEmpty() && cells.size() != t.widths.size())
            fail(QStringLiteral("row has %1 cells, !widths gives %2").arg(cells.size()).arg(t.widths.size()));
        t.rows.append(cells);
    }

    void generatedRows(const QString& name)
    {
        if (!open || open->kind != Block::Kind::Table || open->rows.isEmpty())
            return fail(QStringLiteral("[rows %1] outside a table").arg(name));
        if (!rows.contains(name))
            return fail(QStringLiteral("no rows given for [rows %1]").arg(name));
        for (const QStringList& cells : rows[name])
            tableRow(cells);
    }

    void widthsLine(const QString& rest)
    {
        closeOpen();
        pendingWidths.clear();
        for (const QString& w : rest.split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int v = w.toInt(&ok);
            if (!ok || v <= 0) {
                fail(QStringLiteral("!widths takes positive whole numbers"));
                return;
            }
            pendingWidths.append(v);
        }
    }

    void take(const QString& raw)
    {
        static const QRegularExpression step(QStringLiteral("^(\\d+)\\. (.*)$"));
        static const QRegularExpression generated(QStringLiteral("^\\[rows ([A-Z_]+)\\]$"));

        if (raw.startsWith(QStringLiteral("//")))
            return;
        QString error;
        const QString line = substitute(raw, values, &error);
        if (!error.isEmpty())
            return fail(error);
        if (line.trimmed().isEmpty()) {
            closeOpen();
            return;
        }
        if (line.startsWith(QStringLiteral("  ")) && open && open->kind != Block::Kind::Table) {
            open->text += u' ' + line.trimmed();
            return;
        }
        if (line.startsWith(QStringLiteral("### ")))
            return heading(2, line.mid(4).trimmed());
        if (line.startsWith(QStringLiteral("## ")))
            return heading(1, line.mid(3).trimmed());
        if (line.startsWith(QStringLiteral("#> "))) {
            startBlock(Block::Kind::Subtitle, line.mid(3).trimmed());
            return closeOpen();
        }
        if (line.startsWith(QStringLiteral("# "))) {
            startBlock(Block::Kind::Title, line.mid(2).trimmed());
            return closeOpen();
        }
        if (line.trimmed() == QStringLiteral("[contents]")) {
            startBlock(Block::Kind::Contents, {});
            return closeOpen();
        }
        if (line.startsWith(QStringLiteral("!widths ")))
            return widthsLine(line.mid(8));
        if (line.startsWith(u'|'))
            return tableRow(tableCells(line));
        if (const auto m = generated.match(line.trimmed()); m.hasMatch())
            return generatedRows(m.captured(1));
        if (line.startsWith(QStringLiteral("* ")))
            return startBlock(Block::Kind::Bullet, line.mid(2).trimmed());
        if (line.startsWith(QStringLiteral("> ")))
            return startBlock(Block::Kind::Note, line.mid(2).trimmed());
        if (const auto m = step.match(line); m.hasMatch()) {
            startBlock(Block::Kind::Step, m.captured(2).trimmed());
            open->number = m.captured(1);
            return;
        }
        if (open && open->kind == Block::Kind::Paragraph) {
            open->text += u' ' + line.trimmed();
            return;
        }
        startBlock(Block::Kind::Paragraph, line.trimmed());
    }

    const QMap<QString, QString>& values;
    const GeneratedRows& rows;
    ParseResult result;
    std::optional<Block> open;
    QList<int> pendingWidths;
    int section = 0;
    int subsection = 0;
    int lineNo = 0;
};

} // namespace

ParseResult parseHelp(const QString& text, const QMap<QString, QString>& values, const GeneratedRows& rows)
{
    return Parser(values, rows).run(text);
}

} // namespace helpdoc
