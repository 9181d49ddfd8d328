// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The help document doc/Варнел.doc as the build writes it: well-formed RTF that declares
// cp1251, with its sections, its colour table and the program's commands in readable text,
// and the same bytes every time it is generated.
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <cctype>

#include "varnel_settings.h"

using namespace Qt::StringLiterals;

namespace {

// Parses the generated RTF help file once and checks both its raw bytes and the text a reader
// would see. initTestCase loads the bytes and runs them through RtfReader, which yields paragraphs
// and table rows. The structure, font and reproducibility tests work on the raw bytes; the
// section, colour table and wording tests work on the parsed content. The parsed results are
// shared by the later tests and must not be changed by them, since they are filled once for the
// whole run.
struct Paragraph {
    int style = 0; // \sN: 1 and 2 are the heading styles
    // Lets hasSection tell a contents entry from a table cell that happens to end in the same
    // title.
    bool inTable = false;
    QString text;
};

// A cell's text is stored twice: as a paragraph, so text searches find it, and in its row, so the
// table can be compared by columns.
struct RtfContent {
    QList<Paragraph> paragraphs;
    QList<QStringList> rows;
};

// Reads the text of an RTF document the way a word processor lays it out: \'xx bytes in
// cp1251, \uN characters, paragraphs with their style, table rows with their cells.
// Destinations that are not body text (font and colour tables, styles, document info,
// field instructions, footer) are skipped. A superscript shows as "^", so 10^6 stays readable.
class RtfReader {
public:
    // Decodes each byte value on its own, so the position in cp1251 is the byte value. A byte that
    // decodes to nothing gets U+FFFD; leaving it out would shift the characters after it.
    explicit RtfReader(const QByteArray& document)
        : rtf(document)
    {
        QStringDecoder decode("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            const QString ch = decode(QByteArrayView(&c, 1));
            cp1251 += ch.isEmpty() ? QChar(QChar::ReplacementCharacter) : ch[0];
        }
    }

    // Walks the bytes once with a stack of group states: an opening brace copies the current
    // state, a closing one drops the copy, so formatting set inside a group ends with it. Results
    // gather in members that are not reset, so a reader serves one call.
    RtfContent read()
    {
        QList<State> stack {State {}};
        for (qsizetype i = 0; i < rtf.size(); ++i) {
            const char c = rtf[i];
            State& s = stack.last();
            if (c == '{') {
                // Copied before the append, because growing the list may move its elements and
                // leave s dangling.
                State inner = s;
                // Skipping is switched on here but not off, so groups nested in a skipped one,
                // such as the entries of a font table, inherit it.
                if (startsDestination(i + 1))
                    inner.skip = true;
                stack.append(inner);
            } else if (c == '}') {
                // The bottom state stays even if there are too many closing braces, so
                // stack.last() remains valid.
                if (stack.size() > 1)
                    stack.removeLast();
            } else if (c == '\\') {
                // control returns the last index it consumed; the loop's own increment then moves
                // to the next character.
                i = control(i, stack.last());
            } else if (c != '\n' && c != '\r' && !s.skip) {
                // Raw line breaks in RTF are not text. The cast matters where char is signed: a
                // byte from 0x80 up would otherwise become a negative index.
                text += cp1251[static_cast<unsigned char>(c)];
            }
        }
        return content;
    }

private:
    struct State {
        bool skip = false;
        int style = 0;
        bool inTable = false;
    };

    // Gives a null character past the end, so the lookahead in a truncated document needs no
    // bounds checks of its own.
    char at(qsizetype i) const { return i < rtf.size() ? rtf[i] : '\0'; }

    // Tells whether the group whose content begins at this index is one to skip. The parameter
    // hides the method of the same name, hence this->at below.
    bool startsDestination(qsizetype at) const
    {
        static const QList<QByteArray> skipped {
            "\\*", "\\fonttbl", "\\colortbl", "\\stylesheet", "\\info", "\\footer", "\\header"};
        for (const QByteArray& word : skipped) {
            if (rtf.mid(at, word.size()) == word) {
                const char next = this->at(at + word.size());
                // A control word must end where the listed one does: \header is skipped, \headery
                // is a different word and is not. The symbol \* ends by itself.
                if (word == "\\*" || !std::isalpha(static_cast<unsigned char>(next)))
                    return true;
            }
        }
        return false;
    }

    void endParagraph(const State& s)
    {
        // simplified() trims and collapses white space, so the tests can compare text however the
        // source was spaced.
        content.paragraphs.append({s.style, s.inTable, text.simplified()});
        text.clear();
    }

    // Handles the control at rtf[i] == '\\' and returns the index of its last character.
    qsizetype control(qsizetype i, State& s)
    {
        const char next = at(i + 1);
        if (next == '\'') {
            // Two hexadecimal digits name one byte: \'cf is 207, which cp1251 maps to П. The last
            // index consumed is that of the second digit, i + 3.
            const int byte = rtf.mid(i + 2, 2).toInt(nullptr, 16);
            if (!s.skip)
                text += cp1251[byte];
            return i + 3;
        }
        if (next == '\\' || next == '{' || next == '}') {
            if (!s.skip)
                text += QLatin1Char(next);
            return i + 1;
        }
        // A non-breaking space becomes a plain one, so expected texts can be written with ordinary
        // spaces.
        if (next == '~') {
            if (!s.skip)
                text += u' ';
            return i + 1;
        }
        // Other control symbols add no text. At the very end of the data next is a null character,
        // which also lands here and ends the loop in read().
        if (!std::isalpha(static_cast<unsigned char>(next)))
            return i + 1;

        // A control word is letters, an optional signed number and one optional space that belongs
        // to it: "\li-360 A" gives the word li, the number -360, and leaves "A" as text.
        qsizetype j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        const qsizetype numStart = j;
        if (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j]))))
            ++j;
        while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])))
            ++j;
        // Without digits this is 0, so a bare \s selects style 0.
        const int number = rtf.mid(numStart, j - numStart).toInt();
        if (j < rtf.size() && rtf[j] == ' ')
            ++j;
        qsizetype last = j - 1;

        // The style and table words change just the group's state, so they run before the skip
        // test; words that produce text come after it.
        if (word == "pard") {
            s.style = 0;
            s.inTable = false;
        } else if (word == "s") {
            s.style = number;
        } else if (word == "intbl") {
            s.inTable = true;
        } else if (s.skip) {
            // nothing of a skipped destination reaches the text
        } else if (word == "par") {
            endParagraph(s);
        } else if (word == "cell") {
            // The cell must be taken before endParagraph, which clears the text.
            cells.append(text.simplified());
            endParagraph(s);
        } else if (word == "row") {
            // A row consists of the cells closed since the previous \row; without the clear, each
            // row would also repeat the earlier ones.
            content.rows.append(cells);
            cells.clear();
        } else if (word == "tab") {
            text += u' ';
        } else if (word == "super") {
            text += u'^';
        } else if (word == "u") {
            text += QChar(char16_t(static_cast<unsigned short>(number)));
            ++last; // the one fallback character after \uN
        }
        return last;
    }

    const QByteArray rtf;
    QString cp1251;
    // Collected since the last paragraph end, across group borders, because a closing brace does
    // not end a paragraph.
    QString text;
    QStringList cells;
    RtfContent content;
};

// Returns an empty array when the file cannot be opened, the same as for an empty file;
// initTestCase treats both as failure.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString helpDocPath() { return QString::fromUtf8(VARNEL_HELP_DOC); }

} // namespace

class TestHelpDoc : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void isWellFormedRtf();
    void declaresCp1251();
    void sameSourceGivesSameBytes();
    void hasSection_data();
    void hasSection();
    void colorTable_data();
    void colorTable();
    void mentions_data();
    void mentions();

private:
    QByteArray rtf;
    RtfContent content;
    QString allText;
};

// Qt Test runs this first and skips the tests if it fails, so they may rely on a non-empty
// document.
void TestHelpDoc::initTestCase()
{
    rtf = readFile(helpDocPath());
    QVERIFY2(!rtf.isEmpty(), qPrintable(QStringLiteral("cannot read ") + helpDocPath()));
    content = RtfReader(rtf).read();
    // The line feed keeps a phrase from matching across two paragraphs, as simplified text holds
    // none itself.
    for (const Paragraph& p : content.paragraphs)
        allText += p.text + u'\n';
}

void TestHelpDoc::isWellFormedRtf()
{
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));

    // Every group closes, none closes before it opens, and the document's own group is the
    // last thing in the file; escaped braces and backslashes do not count.
    int depth = 0;
    // Stays -1 until the outermost group closes, then holds the position of that brace.
    qsizetype closedAt = -1;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, qPrintable(QStringLiteral("byte %1 is not ASCII").arg(i)));
        if (c == '\\') {
            // Steps over the escaped character, so \{ and \} do not change the depth.
            ++i;
        } else if (c == '{') {
            QVERIFY2(closedAt < 0, "text after the document's closing brace");
            ++depth;
        } else if (c == '}') {
            --depth;
            QVERIFY2(depth >= 0, qPrintable(QStringLiteral("brace at byte %1 closes nothing").arg(i)));
            if (depth == 0)
                closedAt = i;
        }
    }
    QCOMPARE(depth, 0);
    QVERIFY(rtf.mid(closedAt + 1).trimmed().isEmpty());
}

void TestHelpDoc::declaresCp1251()
{
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    const qsizetype table = rtf.indexOf("{\\fonttbl");
    QVERIFY(table > 0);
    // The table ends at the first "}}", where the last font entry and the table close together.
    const QByteArray fonts = rtf.mid(table, rtf.indexOf("}}", table) - table);
    // Splitting at "{" gives an empty piece, then "\fonttbl", then one piece per font, so the
    // entries start at index 2.
    const QList<QByteArray> entries = fonts.split('{').mid(2);
    QVERIFY(!entries.isEmpty());
    // Charset 204 is RTF's Russian character set; a font without it could show the cp1251 bytes as
    // other letters.
    for (const QByteArray& font : entries)
        QVERIFY2(font.contains("\\fcharset204"), font.constData());
}

void TestHelpDoc::sameSourceGivesSameBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList args {QString::fromUtf8(VARNEL_HELP_SOURCE), dir.filePath(QStringLiteral("help.doc"))};
    // The values arrive as one string parted by "|", so none of them may contain that character.
    args += QString::fromUtf8(VARNEL_HELP_VALUES).split(u'|');

    // The second run writes over the first one's output, and each result is compared with the
    // built document.
    for (int run = 0; run < 2; ++run) {
        QProcess makehelp;
        makehelp.start(QString::fromUtf8(VARNEL_MAKEHELP), args);
        QVERIFY(makehelp.waitForFinished());
        QCOMPARE(makehelp.exitCode(), 0);
        QVERIFY2(readFile(args[1]) == rtf, "generating again gave other bytes than the built document");
    }
    // Dates and user names would make the bytes depend on when and by whom the document was made.
    for (const char* stamp : {"\\creatim", "\\revtim", "\\printim", "\\buptim", "\\author", "\\operator"})
        QVERIFY2(!rtf.contains(stamp), stamp);
}

// Titles stand without their numbers, so renumbering the sections does not touch this table.
void TestHelpDoc::hasSection_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");

    QTest::newRow("purpose") << 1 << u"Назначение программы"_s;
    QTest::newRow("reading the code") << 1 << u"Как читать цветовую маркировку"_s;
    QTest::newRow("which end first") << 2 << u"С какого конца начинать"_s;
    QTest::newRow("four bands") << 2 << u"Четыре полосы"_s;
    QTest::newRow("five bands") << 2 << u"Пять полос"_s;
    QTest::newRow("six bands") << 2 << u"Шесть полос"_s;
    QTest::newRow("examples") << 2 << u"Примеры"_s;
    QTest::newRow("colour values") << 1 << u"Значения цветов"_s;
    QTest::newRow("box lists") << 1 << u"Цвета в полях выбора"_s;
    QTest::newRow("result text") << 1 << u"Как программа записывает результат"_s;
    QTest::newRow("main window") << 1 << u"Главное окно"_s;
    QTest::newRow("notice") << 2 << u"Бегущая строка"_s;
    QTest::newRow("menus") << 1 << u"Меню и сочетания клавиш"_s;
    QTest::newRow("pop-up menu") << 2 << u"Контекстное меню изображения"_s;
    QTest::newRow("copy and save") << 1 << u"Копирование и сохранение изображения"_s;
    QTest::newRow("links") << 1 << u"Ссылки"_s;
    QTest::newRow("about window") << 1 << u"Окно «О программе»"_s;
}

void TestHelpDoc::hasSection()
{
    QFETCH(int, style);
    QFETCH(QString, title);
    // A heading reads "<number>. <title>" in its heading style, and the contents list it.
    int headings = 0;
    int contentEntries = 0;
    for (const Paragraph& p : content.paragraphs) {
        // The ". " before the title stops a longer heading that merely ends in the same words from
        // counting.
        if (!p.text.endsWith(QStringLiteral(". ") + title))
            continue;
        if (p.style == style)
            ++headings;
        else if (p.style == 0 && !p.inTable)
            ++contentEntries;
    }
    // Exactly one of each: a missing section, a repeated one or a heading in the wrong style
    // fails.
    QCOMPARE(headings, 1);
    QCOMPARE(contentEntries, 1);
}

// Cells run colour, digit, multiplier, tolerance, temperature coefficient, with "–" where a colour
// has no such value. Powers appear as 10^6 because the reader turns a superscript into "^".
void TestHelpDoc::colorTable_data()
{
    QTest::addColumn<QStringList>("row");

    QTest::newRow("silver") << QStringList {u"Серебристый"_s, u"–"_s, u"0,01"_s, u"10"_s, u"–"_s};
    QTest::newRow("gold") << QStringList {u"Золотистый"_s, u"–"_s, u"0,1"_s, u"5"_s, u"–"_s};
    QTest::newRow("black") << QStringList {u"Чёрный"_s, u"0"_s, u"1"_s, u"–"_s, u"250"_s};
    QTest::newRow("brown") << QStringList {u"Коричневый"_s, u"1"_s, u"10"_s, u"1"_s, u"100"_s};
    QTest::newRow("red") << QStringList {u"Красный"_s, u"2"_s, u"100"_s, u"2"_s, u"50"_s};
    QTest::newRow("orange") << QStringList {u"Оранжевый"_s, u"3"_s, u"1 000"_s, u"0,05"_s, u"15"_s};
    QTest::newRow("yellow") << QStringList {u"Жёлтый"_s, u"4"_s, u"10 000"_s, u"0,02"_s, u"25"_s};
    QTest::newRow("green") << QStringList {u"Зелёный"_s, u"5"_s, u"100 000"_s, u"0,5"_s, u"20"_s};
    QTest::newRow("blue") << QStringList {u"Голубой"_s, u"6"_s, u"10^6"_s, u"0,25"_s, u"10"_s};
    QTest::newRow("violet") << QStringList {u"Фиолетовый"_s, u"7"_s, u"10^7"_s, u"0,1"_s, u"5"_s};
    QTest::newRow("grey") << QStringList {u"Серый"_s, u"8"_s, u"10^8"_s, u"0,01"_s, u"1"_s};
    QTest::newRow("white") << QStringList {u"Белый"_s, u"9"_s, u"10^9"_s, u"–"_s, u"1"_s};
}

void TestHelpDoc::colorTable()
{
    QFETCH(QStringList, row);
    // The values stand in a real table, one row per colour, under its header row.
    const QStringList header {u"Цвет"_s, u"Цифра"_s, u"Множитель"_s, u"Допуск, %"_s, u"ТКС, ppm/K"_s};
    const qsizetype at = content.rows.indexOf(header);
    QVERIFY2(at >= 0, "no table with the colour table's header");
    // Takes the twelve rows after the header, as many as there are colours here; their order is
    // not checked.
    const QList<QStringList> body = content.rows.mid(at + 1, 12);
    QVERIFY2(body.contains(row), qPrintable(row.join(u" | ")));
}

// These phrases must match the document letter for letter, quotation marks and the × sign
// included.
void TestHelpDoc::mentions_data()
{
    QTest::addColumn<QString>("text");

    for (const char16_t* command : {u"«Копировать форму»", u"«Копировать изображение в буфер»", u"«Сохранить в файле»",
             u"«Выход»", u"«Дополнительная информация»", u"«О программе»", u"«Копировать в буфер»"})
        QTest::addRow("%s", qPrintable(QString::fromUtf16(command))) << QString::fromUtf16(command);
    for (const char16_t* key : {u"Ctrl+A", u"Ctrl+C", u"Shift+F12", u"F2"})
        QTest::addRow("%s", qPrintable(QString::fromUtf16(key))) << QString::fromUtf16(key);
    for (const char16_t* caption :
        {u"«Четыре»", u"«Пять»", u"«Шесть»", u"«Первая полоса»", u"«Шестая полоса»", u"«Результат»"})
        QTest::addRow("%s", qPrintable(QString::fromUtf16(caption))) << QString::fromUtf16(caption);
    QTest::newRow("picture folder") << u"«папка для картинок резисторов»"_s;
    QTest::newRow("picture size") << u"632 × 120"_s;
    QTest::newRow("missing band") << u"«Выберите цвет полосы N»"_s;
    QTest::newRow("wrong band") << u"«Неверный цвет полосы N»"_s;
    QTest::newRow("six-band text") << u"<число> <единица> <допуск>% <ТКС> ppm/K"_s;
    QTest::newRow("first example") << u"«1 кОм 5%»"_s;
    for (const char16_t* unit : {u"«Ом»", u"«кОм»", u"«МОм»", u"«ГОм»"})
        QTest::addRow("unit %s", qPrintable(QString::fromUtf16(unit))) << QString::fromUtf16(unit);
    // Taken from the constant instead of a typed copy, so changing the address without
    // regenerating the document makes this row fail.
    QTest::newRow("contact address") << QString::fromUtf16(VarnelContactEmail);
    QTest::newRow("notice") << u"«Место для вашей рекламы (ссылки). Обращаться: "_s;
    QTest::newRow("code field") << u"«Код SMD»"_s;
}

void TestHelpDoc::mentions()
{
    QFETCH(QString, text);
    // Searches table cells as well as running text, but not skipped parts such as the footer.
    QVERIFY2(allText.contains(text), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestHelpDoc)
#include "tst_helpdoc.moc"
