// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QAction;
class QWidget;

// Workaround: Qt 6.4 assigns no access keys by itself (KDE's accelerator manager does it for its
// programs), and the menu captions are the program's texts, used exactly as written. "&" written
// into the window description would give the same keys; the captions' texts then differ from
// those the tests compare. Still needed while the menus' captions carry no "&" of their own.
//
// Gives each action of one menu level an access key: the first letter of its caption that
// no earlier action of that level has taken (letter case aside), marked with "&". A caption
// with no free letter, or one that already has an access key, is left as it is.
void assignAccessKeys(const QList<QAction*>& level);

// The same for a menu bar or menu and every menu below it, each level on its own.
void assignAccessKeysBelow(QWidget* menuOrBar);
