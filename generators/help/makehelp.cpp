// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// makehelp <help text, UTF-8> <output .doc> [NAME=VALUE]...
// Writes the help document as RTF in cp1251 (Word and Writer both open RTF under a .doc name).
#include "colortable.h"
#include "helpmarkup.h"
#include "rtfwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

int failWith(const QString& what, const QString& detail)
{
    std::fprintf(stderr, "makehelp: %s: %s\n", qPrintable(what), qPrintable(detail));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // arguments() rather than argv: it keeps the Cyrillic file name intact on Windows too.
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: makehelp <help.txt> <output.doc> [NAME=VALUE]...\n");
        return 2;
    }
    const QString sourcePath = args[1];
    const QString outputPath = args[2];

    QMap<QString, QString> values;
    for (const QString& arg : args.mid(3)) {
        const qsizetype eq = arg.indexOf(u'=');
        if (eq <= 0)
            return failWith(QStringLiteral("not NAME=VALUE"), arg);
        values.insert(arg.left(eq), arg.mid(eq + 1));
    }

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return failWith(sourcePath, source.errorString());
    const helpdoc::GeneratedRows rows {{QStringLiteral("COLOR_VALUES"), helpdoc::colorValueRows()}};
    const helpdoc::ParseResult parsed = helpdoc::parseHelp(QString::fromUtf8(source.readAll()), values, rows);
    if (!parsed.error.isEmpty())
        return failWith(sourcePath, parsed.error);

    QByteArray rtf;
    QString error;
    if (!helpdoc::writeRtf(parsed.blocks, &rtf, &error))
        return failWith(sourcePath, error);

    // A failed run leaves no half-written document for the build to take as up to date.
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(rtf) != rtf.size() || !out.commit())
        return failWith(outputPath, out.errorString());
    return 0;
}
