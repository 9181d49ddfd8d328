// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <stop_token>
#include <thread>

// One search at a time on a thread of its own, its result handed to the thread of a receiving
// object. Starting anew raises the running search's stop flag and goes on at once, without
// waiting for it: that thread ends by itself shortly (the search polls its flag every few
// milliseconds) and its result is dropped. The destructor raises every flag and joins every
// thread, so no thread outlives the receiver; a result posted meanwhile is dropped with the
// receiver's pending events. Own it as a member of the receiver: members go before the QObject.
// Work written for std::stop_token (the photo reader) starts with `startStoppable`; the stop
// flag of the searches is then raised along with the token.
template <typename Result>
class BackgroundSearch {
public:
    using Progress = std::function<void(long long done, long long total)>;
    // Runs on the search's thread: it must hold copies of what it reads, never the receiver.
    using Work = std::function<Result(const std::atomic<bool>* stop, const Progress& progress)>;

    // `deliver` runs on the receiver's thread, for the latest search only.
    BackgroundSearch(QObject* receiver, std::function<void(Result)> deliver)
        : receiver_(receiver)
        , deliver_(std::move(deliver))
    {
    }
    BackgroundSearch(const BackgroundSearch&) = delete;
    BackgroundSearch& operator=(const BackgroundSearch&) = delete;

    ~BackgroundSearch()
    {
        for (const auto& job : jobs_)
            job->thread.request_stop();
        for (const auto& job : jobs_)
            job->thread.join();
    }

    void start(Work work)
    {
        launch([work = std::move(work)](Job& job, std::stop_token) {
            const Progress progress = [&job](long long done, long long total) {
                job.total = total;
                job.done = done;
            };
            return work(&job.stop, progress);
        });
    }

    void startStoppable(std::function<Result(std::stop_token stop)> work)
    {
        launch([work = std::move(work)](Job&, std::stop_token stop) { return work(stop); });
    }

    // The running search, if any, is stopped and its result dropped.
    void cancel()
    {
        if (current_)
            current_->thread.request_stop();
        current_ = nullptr;
        ++generation_;
        reapEnded();
    }

    bool running() const { return current_ != nullptr; }
    // The running search's progress as it last reported it (0 of 0 before its first report).
    long long done() const { return current_ ? current_->done.load() : 0; }
    long long total() const { return current_ ? current_->total.load() : 0; }
    // Threads not yet joined: the running one and stopped ones still ending.
    int threads() const { return static_cast<int>(jobs_.size()); }

private:
    struct Job {
        std::atomic<bool> stop {false};
        std::atomic<bool> ended {false};
        std::atomic<long long> done {0};
        std::atomic<long long> total {0};
        std::jthread thread;
    };

    void launch(std::function<Result(Job& job, std::stop_token stop)> work)
    {
        cancel();
        auto job = std::make_unique<Job>();
        Job* raw = job.get();
        const unsigned long long generation = ++generation_;
        QObject* receiver = receiver_;
        raw->thread = std::jthread([this, raw, generation, receiver, work = std::move(work)](std::stop_token stop) {
            // The searches poll their flag, the photo reader its token: a stop raises both.
            const std::stop_callback raise(stop, [raw] { raw->stop = true; });
            auto result = std::make_shared<Result>(work(*raw, stop));
            if (!raw->stop) {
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

    void arrived(unsigned long long generation, Result result)
    {
        if (generation != generation_)
            return;
        current_ = nullptr;
        reapEnded();
        deliver_(std::move(result));
    }

    // Joins the threads that have ended; a thread that posted its result ends right after.
    void reapEnded()
    {
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if ((*it)->ended && it->get() != current_) {
                (*it)->thread.join();
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
    }

    QObject* receiver_;
    std::function<void(Result)> deliver_;
    std::list<std::unique_ptr<Job>> jobs_;
    Job* current_ = nullptr;
    unsigned long long generation_ = 0;
};
