#include "app/MainThreadQueue.h"

#include <condition_variable>
#include <exception>

#include "app/Main.h"
#include "platform/Thread.h"

// The hand-over between a calling thread and the main thread: the task runs only when the main thread
// claims it before the caller gives up, and the caller waits only for a task that is queued or running.
struct MainThreadQueue::Waiter {
    enum class State { Queued, Running, Done };
    std::mutex mutex;
    std::condition_variable signal;
    State state = State::Queued;
    Outcome outcome = Outcome::NotRun;

    bool claim() {
        std::lock_guard<std::mutex> lock(mutex);
        if (state != State::Queued) return false;
        state = State::Running;
        return true;
    }
    void finish(Outcome result) {
        std::lock_guard<std::mutex> lock(mutex);
        state = State::Done;
        outcome = result;
        signal.notify_all();
    }
};

void MainThreadQueue::post(Task task) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_) return;
    tasks_.push_back({std::move(task), nullptr});
}

MainThreadQueue::Outcome MainThreadQueue::call(const Task& task, std::chrono::milliseconds limit) {
    if (platform::Thread::currentName() == Main::mainThreadName) {
        try {
            task();
            return Outcome::Ran;
        } catch (...) {
            return Outcome::Failed;
        }
    }
    auto waiter = std::make_shared<Waiter>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopped_) return Outcome::NotRun;
        tasks_.push_back({task, waiter});
    }
    std::unique_lock<std::mutex> lock(waiter->mutex);
    const bool settled = waiter->signal.wait_for(
        lock, limit, [&] { return waiter->state != Waiter::State::Queued; });
    if (!settled) {
        // Still queued: it is given up and the main thread will skip it.
        waiter->state = Waiter::State::Done;
        return Outcome::NotRun;
    }
    // Running: the main thread is in the task and finishes it.
    waiter->signal.wait(lock, [&] { return waiter->state == Waiter::State::Done; });
    return waiter->outcome;
}

void MainThreadQueue::run(Entry& entry) {
    if (entry.waiter && !entry.waiter->claim()) return;
    Outcome outcome = Outcome::Ran;
    try {
        entry.task();
    } catch (...) {
        // One failed task must not hold back the others.
        outcome = Outcome::Failed;
    }
    if (entry.waiter) entry.waiter->finish(outcome);
}

void MainThreadQueue::drain() {
    std::deque<Entry> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& entry : batch) run(entry);
}

void MainThreadQueue::clear() {
    std::deque<Entry> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(tasks_);
    }
    for (auto& entry : dropped)
        if (entry.waiter && entry.waiter->claim()) entry.waiter->finish(Outcome::NotRun);
}

void MainThreadQueue::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
    }
    clear();
}

void MainThreadQueue::restart() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = false;
}
