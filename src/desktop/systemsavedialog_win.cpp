// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemsavedialog.h"

#include <QDir>
#include <QWidget>

#include <windows.h>

#include <commdlg.h>

#include <string>

namespace {

bool runDialog(HWND owner, const QString& offeredPath, std::wstring& file)
{
    file = QDir::toNativeSeparators(offeredPath).toStdWString();
    file.resize(std::max<size_t>(file.size() + 1, 32 * 1024), L'\0');
    static const wchar_t filter[] = L"Bitmaps (*.bmp)\0*.bmp\0";
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = DWORD(file.size());
    dialog.lpstrDefExt = L"bmp";
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
    if (!GetSaveFileNameW(&dialog))
        return false;
    file.resize(wcslen(file.c_str()));
    return true;
}

} // namespace

QString askSystemForSavePath(QWidget* owner, const QString& offeredPath)
{
    const HWND ownerWindow = owner ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    std::wstring file;
    if (runDialog(ownerWindow, offeredPath, file))
        return QDir::fromNativeSeparators(QString::fromStdWString(file));
    // A name the dialog refuses to show (it holds a character that no file name may) opens
    // the dialog in the folder with an empty name field instead of not at all.
    if (CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        const QString folder = offeredPath.left(offeredPath.lastIndexOf(u'/') + 1);
        if (runDialog(ownerWindow, folder, file))
            return QDir::fromNativeSeparators(QString::fromStdWString(file));
    }
    return {};
}
