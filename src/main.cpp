// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreportingapplication.h"
#include "fonts.h"
#include "keyposition.h"
#include "mainwindow.h"
#include "qtsetup.h"
#include "resources.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include "nominalbinding.h"
#endif

using namespace Qt::StringLiterals;

int main(int, char* argv[])
{
#ifdef Q_OS_WIN
    // The nominal library first, as a loader would bind it: without it no window opens.
    if (const NominalBinding& binding = bindNominalLibrary(); binding.outcome != NominalBinding::Outcome::Bound) {
        MessageBoxW(nullptr, nominalBindingMessage(binding).c_str(), L"Варнел", MB_OK | MB_ICONERROR);
        return 127;
    }
#endif
    // The program has no command line: Qt's own options (-style, -reverse, -qwindowtitle …)
    // would change how it looks and behaves, so Qt sees the program's name alone.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    ErrorReportingApplication app(qtArgc, qtArgv);
    QCoreApplication::setApplicationName(u"Варнел"_s);
    installRussianQtTexts(app);
    keepLightPalette();
    app.installEventFilter(new KeyPositionShortcuts(&app));
    keepQtSettingsInMemory();
    QGuiApplication::setWindowIcon(LoadIconRes(u"varnel"));
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    installFontSubstitutes();

    MainWindow window;
    window.show();
    return app.exec();
}
