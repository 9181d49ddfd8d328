// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

// Runs handle on the next modal window of type T as soon as one is open: the code under test
// opens it with exec(), which returns only once a handler has closed it.
template <typename T>
void whenModal(std::function<void(T*)> handle)
{
    auto poll = std::make_shared<std::function<void(int)>>();
    // Only a pending timer owns the poll: the poll itself holds a weak reference, so it is freed when polling stops.
    *poll = [handle, weak = std::weak_ptr(poll)](int triesLeft) {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            handle(modal);
            return;
        }
        if (triesLeft > 0)
            QTimer::singleShot(10, [poll = weak.lock(), triesLeft] { (*poll)(triesLeft - 1); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(500); });
}
