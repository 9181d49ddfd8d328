/* SPDX-FileCopyrightText: 2024 The Варнел developers */
/* SPDX-License-Identifier: GPL-3.0-or-later */
/* The stand-in handler that the checks under Wine register for web and mail links and for
 * .doc files: it appends the command line it was started with, as UTF-8, one line per start,
 * to the file named by its first argument. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show)
{
    (void)instance;
    (void)previous;
    (void)show;
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args || count < 2)
        return 2;
    FILE* log = _wfopen(args[1], L"ab");
    if (!log)
        return 3;
    char line[8192] = {0};
    for (int i = 2; i < count; ++i) {
        char part[4096];
        const int length = WideCharToMultiByte(CP_UTF8, 0, args[i], -1, part, sizeof part, NULL, NULL);
        if (length > 0) {
            if (i > 2)
                strncat(line, " ", sizeof line - strlen(line) - 1);
            strncat(line, part, sizeof line - strlen(line) - 1);
        }
    }
    fprintf(log, "%s\n", line);
    fclose(log);
    (void)commandLine;
    return 0;
}
