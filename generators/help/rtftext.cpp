// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtftext.h"

#include <QHash>
#include <QStringDecoder>

namespace helpdoc {

namespace {

// The upper half of cp1251, built from Qt's own converter so that no table is typed by hand.
const QHash<char16_t, unsigned char>& cp1251Upper()
{
    static const QHash<char16_t, unsigned char> table = [] {
        QHash<char16_t, unsigned char> t;
        QStringDecoder decode("windows-1251");
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = char(b);
            const QString ch = decode(QByteArrayView(&byte, 1));
            if (ch.size() == 1 && ch[0] != QChar::ReplacementCharacter)
                t.insert(ch[0].unicode(), static_cast<unsigned char>(b));
        }
        return t;
    }();
    return table;
}

void appendChar(QByteArray& out, char16_t c)
{
    static const char hex[] = "0123456789abcdef";
    if (c == u'\\' || c == u'{' || c == u'}') {
        out += '\\';
        out += char(c);
    } else if (c == u'\t') {
        out += "\\tab ";
    } else if (c == 0x00A0) {
        out += "\\~";
    } else if (c >= 0x20 && c < 0x7F) {
        out += char(c);
    } else if (const auto it = cp1251Upper().constFind(c); it != cp1251Upper().cend()) {
        out += "\\'";
        out += hex[*it >> 4];
        out += hex[*it & 0xF];
    } else {
        // RTF's \uN takes a signed 16-bit number; '?' is what a reader without Unicode shows.
        out += "\\u" + QByteArray::number(int(static_cast<short>(c))) + '?';
    }
}

} // namespace

QByteArray rtfPlain(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar ch : text)
        appendChar(out, ch.unicode());
    return out;
}

namespace {

// Shared walk over the inline markup; the two outputs differ only in what they make of it.
struct InlineParts {
    QString text;    // for [text](address) and ^{...}: the part inside
    QString address; // for [text](address)
    qsizetype length = 0;
};

bool linkAt(QStringView s, qsizetype i, InlineParts* p)
{
    const qsizetype mid = s.indexOf(u"](", i);
    if (mid < 0)
        return false;
    const qsizetype end = s.indexOf(u')', mid);
    if (end < 0)
        return false;
    p->text = s.mid(i + 1, mid - i - 1).toString();
    p->address = s.mid(mid + 2, end - mid - 2).toString();
    p->length = end - i + 1;
    return !p->text.contains(u'[');
}

} // namespace

bool rtfInline(QStringView s, QByteArray* out, QString* error)
{
    bool bold = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.mid(i).startsWith(u"**")) {
            *out += bold ? "\\b0 " : "\\b ";
            bold = !bold;
            ++i;
        } else if (s.mid(i).startsWith(u"^{")) {
            const qsizetype end = s.indexOf(u'}', i);
            if (end < 0) {
                *error = QStringLiteral("unclosed ^{");
                return false;
            }
            *out += "{\\super " + rtfPlain(s.mid(i + 2, end - i - 2)) + '}';
            i = end;
        } else if (InlineParts link; s[i] == u'[' && linkAt(s, i, &link)) {
            *out += "{\\field{\\*\\fldinst {HYPERLINK \"" + rtfPlain(link.address) + "\"}}{\\fldrslt {\\ul\\cf4 "
                + rtfPlain(link.text) + "}}}";
            i += link.length - 1;
        } else if (s[i] == u'~') {
            *out += "\\~";
        } else {
            appendChar(*out, s[i].unicode());
        }
    }
    if (bold) {
        *error = QStringLiteral("unclosed **");
        return false;
    }
    return true;
}

QString plainOf(QStringView s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.mid(i).startsWith(u"**")) {
            ++i;
        } else if (s.mid(i).startsWith(u"^{")) {
            const qsizetype end = s.indexOf(u'}', i);
            if (end < 0)
                return out;
            out += s.mid(i + 2, end - i - 2);
            i = end;
        } else if (InlineParts link; s[i] == u'[' && linkAt(s, i, &link)) {
            out += link.text;
            i += link.length - 1;
        } else {
            out += s[i] == u'~' ? QChar(0x00A0) : s[i];
        }
    }
    return out;
}

} // namespace helpdoc
