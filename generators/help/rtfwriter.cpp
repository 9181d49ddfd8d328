// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtfwriter.h"

#include "rtftext.h"

namespace helpdoc {

namespace {

// A4 with margins of 2.5 cm on the left and 2 cm elsewhere, in twips (1/1440 inch).
constexpr int PageWidth = 11906;
constexpr int PageHeight = 16838;
constexpr int MarginLeft = 1418;
constexpr int MarginOther = 1134;
constexpr int TextWidth = PageWidth - MarginLeft - MarginOther;

// Colour table entries: 1 text, 2 headings, 3 table header fill, 4 links, 5 note rule, 6 grey.
const char* const Header
    = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049\\deflangfe1049\n"
      "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset204 Times New Roman;}"
      "{\\f1\\fswiss\\fprq2\\fcharset204 Arial;}}\n"
      "{\\colortbl;\\red0\\green0\\blue0;\\red31\\green73\\blue125;\\red219\\green229\\blue241;"
      "\\red0\\green0\\blue255;\\red79\\green129\\blue189;\\red89\\green89\\blue89;}\n"
      "{\\stylesheet{\\ql\\sa120\\f0\\fs24\\lang1049 \\snext0 Normal;}\n"
      "{\\s1\\ql\\sb360\\sa120\\keepn\\outlinelevel0\\b\\f1\\fs30\\cf2\\lang1049 \\sbasedon0\\snext0 heading 1;}\n"
      "{\\s2\\ql\\sb240\\sa80\\keepn\\outlinelevel1\\b\\f1\\fs26\\cf2\\lang1049 \\sbasedon0\\snext0 heading 2;}}\n";

const char* const Normal = "\\pard\\plain\\s0\\f0\\fs24\\lang1049";
const char* const Style1 = "\\pard\\plain\\s1\\ql\\sb360\\sa120\\keepn\\outlinelevel0\\b\\f1\\fs30\\cf2\\lang1049";
const char* const Style2 = "\\pard\\plain\\s2\\ql\\sb240\\sa80\\keepn\\outlinelevel1\\b\\f1\\fs26\\cf2\\lang1049";

QByteArray anchorOf(const Block& heading) { return "sec" + heading.number.toLatin1().replace('.', '_'); }

class Writer {
public:
    Writer(const QList<Block>& documentBlocks, QString* errorText)
        : blocks(documentBlocks)
        , error(errorText)
    {
    }

    bool run(QByteArray* out)
    {
        rtf = Header;
        info();
        rtf += "\\paperw" + QByteArray::number(PageWidth) + "\\paperh" + QByteArray::number(PageHeight) + "\\margl"
            + QByteArray::number(MarginLeft) + "\\margr" + QByteArray::number(MarginOther) + "\\margt"
            + QByteArray::number(MarginOther) + "\\margb" + QByteArray::number(MarginOther)
            + "\\deftab708\\widowctrl\\ftnbj\n"
              "\\sectd\\pgndec{\\footer\\pard\\plain\\qc\\f0\\fs20 "
              "{\\field{\\*\\fldinst { PAGE }}{\\fldrslt {1}}}\\par}\n";
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            if (!block(i))
                return false;
            afterTable = blocks[i].kind == Block::Kind::Table;
        }
        rtf += "}\n";
        *out = rtf;
        return true;
    }

private:
    void info()
    {
        for (const Block& b : blocks) {
            if (b.kind == Block::Kind::Title) {
                rtf += "{\\info{\\title " + rtfPlain(plainOf(b.text)) + "}}\n";
                return;
            }
        }
    }

    bool inlineText(const QString& markup) { return rtfInline(markup, &rtf, error); }

    // Space above the block that follows a table, which otherwise sits right on its last row.
    QByteArray gap() const { return afterTable ? "\\sb160" : ""; }

    bool introducesTable(qsizetype i) const
    {
        return i + 1 < blocks.size() && blocks[i + 1].kind == Block::Kind::Table;
    }

    bool sameKindNext(qsizetype i) const { return i + 1 < blocks.size() && blocks[i + 1].kind == blocks[i].kind; }

    bool block(qsizetype i)
    {
        const Block& b = blocks[i];
        switch (b.kind) {
        case Block::Kind::Title:
            rtf += "\\pard\\plain\\qc\\sb1440\\sa240\\keepn\\b\\f1\\fs56\\cf2\\lang1049 ";
            return paragraphEnd(b.text);
        case Block::Kind::Subtitle:
            rtf += "\\pard\\plain\\qc\\sa120\\f1\\fs28\\cf6\\lang1049 ";
            return paragraphEnd(b.text);
        case Block::Kind::Contents:
            contents();
            return true;
        case Block::Kind::Heading:
            return heading(b);
        case Block::Kind::Paragraph:
            rtf += Normal + QByteArray("\\qj\\sa120") + gap() + (introducesTable(i) ? "\\keepn " : " ");
            return paragraphEnd(b.text);
        case Block::Kind::Note:
            rtf += Normal + QByteArray("\\ql\\li284\\sa120") + gap()
                + "\\brdrl\\brdrs\\brdrw30\\brsp113\\brdrcf5\\i\\fs22\\cf6 ";
            return paragraphEnd(b.text);
        case Block::Kind::Bullet:
        case Block::Kind::Step: {
            const QByteArray mark = b.kind == Block::Kind::Bullet ? QByteArray("\\'95") : rtfPlain(b.number + u'.');
            rtf += Normal + QByteArray("\\ql\\fi-340\\li680\\tx680") + gap()
                + (sameKindNext(i) ? "\\sa60 " : "\\sa160 ") + mark + "\\tab ";
            return paragraphEnd(b.text);
        }
        case Block::Kind::Table:
            return table(b);
        }
        return true;
    }

    bool paragraphEnd(const QString& text)
    {
        if (!inlineText(text))
            return false;
        rtf += "\\par\n";
        return true;
    }

    void contents()
    {
        rtf += "\\pard\\plain\\ql\\sb480\\sa200\\keepn\\b\\f1\\fs30\\cf2\\lang1049 " + rtfPlain(u"Содержание")
            + "\\par\n";
        for (const Block& h : blocks) {
            if (h.kind != Block::Kind::Heading)
                continue;
            const QByteArray indent = h.level == 1 ? "\\li0\\sb80" : "\\li567";
            rtf += Normal + QByteArray("\\ql\\sa40") + indent + ' ' + "{\\field{\\*\\fldinst {HYPERLINK \\\\l \""
                + anchorOf(h) + "\"}}{\\fldrslt {" + rtfPlain(h.number + QStringLiteral(". ") + plainOf(h.text))
                + "}}}\\par\n";
        }
    }

    bool heading(const Block& h)
    {
        // Sections begin on a new page after the title page; subsections run on.
        const bool firstSection = h.level == 1 && h.number == u"1";
        rtf += h.level == 1 ? Style1 : Style2;
        rtf += firstSection ? "\\pagebb " : " ";
        const QByteArray anchor = anchorOf(h);
        rtf += "{\\*\\bkmkstart " + anchor + "}" + rtfPlain(h.number + QStringLiteral(". "));
        if (!inlineText(h.text))
            return false;
        rtf += "{\\*\\bkmkend " + anchor + "}\\par\n";
        return true;
    }

    QList<int> columnEdges(const Block& t) const
    {
        const qsizetype columns = t.rows.first().size();
        QList<int> weights = t.widths;
        if (weights.isEmpty())
            weights = QList<int>(columns, 1);
        int total = 0;
        for (int w : weights)
            total += w;
        QList<int> edges;
        int sum = 0;
        for (qsizetype c = 0; c < columns; ++c) {
            sum += weights[c];
            edges.append(TextWidth * sum / total);
        }
        return edges;
    }

    bool table(const Block& t)
    {
        const QList<int> edges = columnEdges(t);
        // A table short enough for one page is kept on one; a longer one may break between rows.
        const bool together = t.rows.size() <= 16;
        for (qsizetype r = 0; r < t.rows.size(); ++r) {
            const bool header = t.headerRow && r == 0;
            const bool keepWithNext = header || (together && r + 1 < t.rows.size());
            QByteArray rowDef = "\\trowd\\trgaph85\\trleft0\\trpaddl85\\trpaddr85\\trpaddt30\\trpaddb30"
                                "\\trpaddfl3\\trpaddfr3\\trpaddft3\\trpaddfb3";
            if (header)
                rowDef += "\\trhdr";
            rowDef += "\\trkeep";
            for (const int edge : edges) {
                rowDef += "\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clbrdrl\\brdrs\\brdrw10\\brdrcf1"
                          "\\clbrdrb\\brdrs\\brdrw10\\brdrcf1\\clbrdrr\\brdrs\\brdrw10\\brdrcf1";
                if (header)
                    rowDef += "\\clcbpat3";
                rowDef += "\\cellx" + QByteArray::number(edge);
            }
            rtf += rowDef + '\n';
            for (const QString& cell : t.rows[r]) {
                rtf += "\\pard\\plain\\intbl\\ql\\sa0\\f0\\fs22\\lang1049";
                rtf += keepWithNext ? "\\keepn " : " ";
                if (header)
                    rtf += "\\b ";
                if (!inlineText(cell))
                    return false;
                rtf += "\\cell\n";
            }
            // Word wants the row's definition again before \row; Writer accepts it either way.
            rtf += rowDef + "\\row\n";
        }
        return true;
    }

    const QList<Block>& blocks;
    QString* error;
    QByteArray rtf;
    bool afterTable = false;
};

} // namespace

bool writeRtf(const QList<Block>& blocks, QByteArray* out, QString* error) { return Writer(blocks, error).run(out); }

} // namespace helpdoc
