// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFont>
#include <QFontDatabase>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

QString windowsSansSerif(const QStringList& drawable, const QString& uiFamily)
{
    for (const QString& wanted : {u"Microsoft Sans Serif"_s, u"Tahoma"_s, uiFamily}) {
        const auto found = std::find_if(drawable.cbegin(), drawable.cend(),
            [&](const QString& family) { return family.compare(wanted, Qt::CaseInsensitive) == 0; });
        if (found != drawable.cend())
            return *found;
    }
    return uiFamily;
}

#ifdef Q_OS_WIN
namespace {

// The family the system draws its UI font in: the face it selects for the message font. Where
// the UI font's own name is only an entry of the system's table of substitutes ("MS Shell Dlg"
// under Wine without Tahoma), Qt lists that name but finds no font behind it; the face selected
// is an installed one.
QString systemUiFamily()
{
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ before = SelectObject(screen, font);
    wchar_t face[LF_FACESIZE] = {};
    const int copied = GetTextFaceW(screen, LF_FACESIZE, face);
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return QString::fromWCharArray(copied > 0 ? face : metrics.lfMessageFont.lfFaceName);
}

} // namespace
#endif

void installFontSubstitutes()
{
    const QStringList serif = {u"Liberation Serif"_s, u"DejaVu Serif"_s};
#ifdef Q_OS_WIN
    const QString ui = systemUiFamily();
    QStringList drawable;
    for (const QString& family : {u"Microsoft Sans Serif"_s, u"Tahoma"_s, ui}) {
        if (QFontDatabase::isSmoothlyScalable(family))
            drawable.append(family);
    }
    QFont::insertSubstitution(u"MS Sans Serif"_s, windowsSansSerif(drawable, ui));
    // Where Times New Roman is missing too (Wine), the serif families of the Linux beneath.
    QFont::insertSubstitutions(u"Times New Roman CYR"_s, QStringList {u"Times New Roman"_s} + serif);
    QFont::insertSubstitutions(u"Times New Roman"_s, serif);
#else
    const QStringList sans = {u"Liberation Sans"_s, u"Arial"_s, u"DejaVu Sans"_s};
    QFont::insertSubstitutions(u"MS Sans Serif"_s, sans);
    QFont::insertSubstitutions(u"Times New Roman"_s, serif);
    QFont::insertSubstitutions(u"Times New Roman CYR"_s, serif);
#endif
}
