// makehelp <help text, UTF-8> <output .doc> [NAME=VALUE]...
// Writes the help document as RTF in cp1251 (Word and Writer both open RTF under a .doc name).
#include "helpmarkup.h"
#include "rtfwriter.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int failWith(const char* what, const QString& detail)
{
    std::fprintf(stderr, "makehelp: %s: %s\n", what, qPrintable(detail));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: makehelp <help.txt> <output.doc> [NAME=VALUE]...\n");
        return 2;
    }
    // Paths go to the streams as the bytes they came in, so non-ASCII names work under any locale.
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
        return failWith("cannot read", QString::fromLocal8Bit(argv[1]));
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    QMap<QString, QString> values;
    for (int i = 3; i < argc; ++i) {
        const QString arg = QString::fromUtf8(argv[i]);
        const qsizetype eq = arg.indexOf(u'=');
        if (eq <= 0)
            return failWith("not NAME=VALUE", arg);
        values.insert(arg.left(eq), arg.mid(eq + 1));
    }

    const helpdoc::ParseResult parsed = helpdoc::parseHelp(QString::fromUtf8(source), values);
    if (!parsed.error.isEmpty())
        return failWith(argv[1], parsed.error);
    QByteArray rtf;
    QString error;
    if (!helpdoc::writeRtf(parsed.blocks, &rtf, &error))
        return failWith(argv[1], error);

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(rtf.constData(), rtf.size());
    out.close();
    if (!out)
        return failWith("cannot write", QString::fromLocal8Bit(argv[2]));
    return 0;
}
