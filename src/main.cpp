// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "errorreport.h"
#include "fonts.h"
#include "keyposition.h"
#include "mainwindow.h"
#include "qtsetup.h"
#include "resources.h"

using namespace Qt::StringLiterals;

int main(int, char* argv[])
{
    // The program has no command line: Qt's own options (-style, -reverse, -qwindowtitle …)
    // would change how it looks and behaves, so Qt sees the program's name alone.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    VarnelApplication app(qtArgc, qtArgv);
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
