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

// The face the system selects for font: an installed one, even where the font's own name is
// only an entry of the system's table of substitutes ("MS Shell Dlg" under Wine without Tahoma),
// which Qt lists with no font behind it.
QString selectedFace(const LOGFONTW& font)
{
    const HFONT handle = CreateFontIndirectW(&font);
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ before = SelectObject(screen, handle);
    wchar_t face[LF_FACESIZE] = {};
    const int copied = GetTextFaceW(screen, LF_FACESIZE, face);
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    DeleteObject(handle);
    return QString::fromWCharArray(copied > 0 ? face : font.lfFaceName);
}

} // namespace
#endif

void installFontSubstitutes()
{
    const QStringList serif = {u"Liberation Serif"_s, u"DejaVu Serif"_s};
#ifdef Q_OS_WIN
    NONCLIENTMETRICSW metrics {};
    metrics.cbSize = sizeof metrics;
    const bool known = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    const QString ui
        = known ? selectedFace(metrics.lfMessageFont) : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QStringList drawable;
    for (const QString& family : {u"Microsoft Sans Serif"_s, u"Tahoma"_s, ui}) {
        if (QFontDatabase::isSmoothlyScalable(family))
            drawable.append(family);
    }
    QFont::insertSubstitution(u"MS Sans Serif"_s, windowsSansSerif(drawable, ui));
    // Where Times New Roman is missing too (Wine), the serif families of the Linux beneath.
    QFont::insertSubstitutions(u"Times New Roman CYR"_s, QStringList {u"Times New Roman"_s} + serif);
    QFont::insertSubstitutions(u"Times New Roman"_s, serif);
    // Qt's own texts (menus, tool tips, message boxes) take the system's fonts by name; where no
    // font is behind a name, the face the system selects for it.
    if (known) {
        for (const LOGFONTW* font : {&metrics.lfMessageFont, &metrics.lfMenuFont, &metrics.lfStatusFont}) {
            const QString name = QString::fromWCharArray(font->lfFaceName);
            if (!QFontDatabase::isSmoothlyScalable(name))
                QFont::insertSubstitution(name, selectedFace(*font));
        }
    }
#else
    const QStringList sans = {u"Liberation Sans"_s, u"Arial"_s, u"DejaVu Sans"_s};
    QFont::insertSubstitutions(u"MS Sans Serif"_s, sans);
    QFont::insertSubstitutions(u"Times New Roman"_s, serif);
    QFont::insertSubstitutions(u"Times New Roman CYR"_s, serif);
#endif
}
