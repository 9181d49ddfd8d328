// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nominalbinding.h"

#include <windows.h>

#include "nominal_api.h"

namespace {

using NominalFunction = void (*)(const unsigned char*, const unsigned char*, const unsigned char*, const unsigned char*,
    const unsigned char*, const unsigned char*, unsigned char, unsigned char, unsigned char, unsigned char*,
    std::int32_t);

NominalFunction boundFunction = nullptr;

std::wstring executableFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2); // truncated: a longer path than the buffer
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring systemReason(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length
        = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason;
    if (length && text) {
        reason.assign(text, length);
        while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
            reason.pop_back();
    }
    LocalFree(text);
    if (reason.empty())
        reason = L"код ошибки " + std::to_wstring(error);
    return reason;
}

NominalBinding bind()
{
    NominalBinding binding;
    binding.libraryPath = executableFolder() + L"dll\\Кельмира.dll";
    // The library's own dependencies are looked for beside it first; a missing file is
    // reported here, not by a system dialog.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE library = LoadLibraryExW(binding.libraryPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD error = GetLastError();
    SetErrorMode(oldMode);
    if (!library) {
        binding.outcome = NominalBinding::Outcome::LibraryMissing;
        binding.reason = systemReason(error);
        return binding;
    }
    boundFunction
        = reinterpret_cast<NominalFunction>(reinterpret_cast<void*>(GetProcAddress(library, "GetResistNominal")));
    if (!boundFunction) {
        binding.outcome = NominalBinding::Outcome::FunctionMissing;
        FreeLibrary(library);
        return binding;
    }
    binding.outcome = NominalBinding::Outcome::Bound; // the library stays loaded while the program runs
    return binding;
}

} // namespace

const NominalBinding& bindNominalLibrary()
{
    static const NominalBinding binding = bind();
    return binding;
}

std::wstring nominalBindingMessage(const NominalBinding& binding)
{
    switch (binding.outcome) {
    case NominalBinding::Outcome::Bound:
        return {};
    // What is missing first, then where it was looked for.
    case NominalBinding::Outcome::LibraryMissing:
        return L"Не удалось загрузить библиотеку dll\\Кельмира.dll:\n" + binding.libraryPath + L"\n\n" + binding.reason
            + L"\n\nПрограмма не может работать без неё.";
    case NominalBinding::Outcome::FunctionMissing:
        return L"В библиотеке dll\\Кельмира.dll нет функции GetResistNominal:\n" + binding.libraryPath
            + L"\n\nПрограмма не может работать без неё.";
    }
    return {};
}

extern "C" void GetResistNominal(const unsigned char* band1, const unsigned char* band2, const unsigned char* band3,
    const unsigned char* band4, const unsigned char* band5, const unsigned char* band6, unsigned char bands4,
    unsigned char bands5, unsigned char bands6, unsigned char* nominal, std::int32_t maxLength)
{
    // Bound before any window exists; the program does not start without it.
    boundFunction(band1, band2, band3, band4, band5, band6, bands4, bands5, bands6, nominal, maxLength);
}
