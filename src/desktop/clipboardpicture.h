// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QImage;

// Puts a copied picture on the clipboard. On Windows it goes as a bitmap (Qt's device-independent
// bitmap, from which the system makes the other bitmap formats) and as PNG, which Qt offers
// there only for pictures with transparency; elsewhere Qt's image formats serve.
void putPictureOnClipboard(const QImage& picture);
