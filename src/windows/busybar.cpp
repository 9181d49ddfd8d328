// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "busybar.h"

#include <QProgressBar>

namespace {
constexpr int ShownAfterMs = 500;
constexpr int Steps = 1000;
} // namespace

BusyBar::BusyBar(QProgressBar* bar, std::function<std::pair<long long, long long>()> progress)
    : QObject(bar)
    , bar_(bar)
    , progress_(std::move(progress))
{
    QSizePolicy policy = bar_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    bar_->setSizePolicy(policy);
    bar_->hide();
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &BusyBar::look);
}

void BusyBar::started()
{
    clock_.start();
    timer_.start();
}

void BusyBar::ended()
{
    timer_.stop();
    bar_->hide();
}

void BusyBar::look()
{
    if (clock_.elapsed() < ShownAfterMs)
        return;
    const auto [done, total] = progress_();
    if (total <= 0) {
        bar_->setRange(0, 0);
    } else {
        bar_->setRange(0, Steps);
        bar_->setValue(int(std::min<long long>(Steps, done * Steps / total)));
    }
    bar_->show();
}
