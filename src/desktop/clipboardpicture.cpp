// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipboardpicture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

using namespace Qt::StringLiterals;

void putPictureOnClipboard(const QImage& picture)
{
#ifdef Q_OS_WIN
    auto* data = new QMimeData;
    data->setImageData(picture);
    QByteArray png;
    QBuffer buffer(&png);
    if (buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"))
        data->setData(u"application/x-qt-windows-mime;value=\"PNG\""_s, png); // the registered format "PNG"
    QGuiApplication::clipboard()->setMimeData(data);
#else
    QGuiApplication::clipboard()->setImage(picture);
#endif
}
