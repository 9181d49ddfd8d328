// SPDX-FileCopyrightText: 2026 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <stop_token>
#include <thread>

// One piece of work at a time on a thread of its own, for work that takes a std::stop_token (the
// photo reader); its result is handed to the thread of a receiving object. As BackgroundSearch:
// starting anew asks the running work to stop and goes on at once; that thread ends by itself and
// its result is dropped. The destructor asks every thread to stop and joins it, so own it as a
// member of the receiver.
template <typename Result>
class StoppableRun {
public:
    using Work = std::function<Result(std::stop_token stop)>;

    // `deliver` runs on the receiver's thread, for the latest work only.
    StoppableRun(QObject* receiver, std::function<void(Result)> deliver)
        : receiver_(receiver)
        , deliver_(std::move(deliver))
    {
    }
    StoppableRun(const StoppableRun&) = delete;
    StoppableRun& operator=(const StoppableRun&) = delete;

    ~StoppableRun()
    {
        for (const auto& job : jobs_)
            job->thread.request_stop();
        jobs_.clear(); // each std::jthread joins as it goes
    }

    void start(Work work)
    {
        cancel();
        auto job = std::make_unique<Job>();
        Job* raw = job.get();
        const unsigned long long generation = ++generation_;
        QObject* receiver = receiver_;
        raw->thread = std::jthread([this, raw, generation, receiver, work = std::move(work)](std::stop_token stop) {
            auto result = std::make_shared<Result>(work(stop));
            if (!stop.stop_requested()) {
                // `this` outlives the receiver's pending events: see the destructor.
                QMetaObject::invokeMethod(
                    receiver, [this, generation, result] { arrived(generation, std::move(*result)); },
                    Qt::QueuedConnection);
            }
            raw->ended = true;
        });
        jobs_.push_back(std::move(job));
        current_ = raw;
    }

    // The running work, if any, is asked to stop and its result dropped.
    void cancel()
    {
        if (current_)
            current_->thread.request_stop();
        current_ = nullptr;
        ++generation_;
        reapEnded();
    }

    bool running() const { return current_ != nullptr; }
    // Threads not yet joined: the running one and stopped ones still ending.
    int threads() const { return static_cast<int>(jobs_.size()); }

private:
    struct Job {
        std::atomic<bool> ended {false};
        std::jthread thread;
    };

    void arrived(unsigned long long generation, Result result)
    {
        if (generation != generation_)
            return;
        current_ = nullptr;
        reapEnded();
        deliver_(std::move(result));
    }

    void reapEnded()
    {
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if ((*it)->ended && it->get() != current_)
                it = jobs_.erase(it); // joins a thread that has as good as ended
            else
                ++it;
        }
    }

    QObject* receiver_;
    std::function<void(Result)> deliver_;
    std::list<std::unique_ptr<Job>> jobs_;
    Job* current_ = nullptr;
    unsigned long long generation_ = 0;
};
