// SPDX-License-Identifier: GPL-3.0-or-later
#include "menubarkeys.h"

#include <QMenuBar>
#include <QShortcut>

// F10 opens the first menu with the keyboard in the bar, as on GTK desktops; Left and Right go
// along the bar. Qt 6.4 leaves F10 to the platform, and none of Linux's does it for Qt.
static void enterMenuBar(QMenuBar* bar)
{
    bar->setFocus(Qt::MenuBarFocusReason);
    bar->setActiveAction(bar->actions().value(0));
}

// A lone Alt is Qt's own: the style's SH_MenuBar_AltKeyNavigation (Fusion's and the Windows
// styles') puts the bar into its keyboard mode, the first item highlighted and no menu open,
// as on Windows. Opening a menu there instead made its keyboard grab race with keys typed
// ahead on a busy machine, which then went nowhere.
void leadKeyboardIntoMenuBar(QMenuBar* bar)
{
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    QObject::connect(f10, &QShortcut::activated, bar, [bar] { enterMenuBar(bar); });
}
