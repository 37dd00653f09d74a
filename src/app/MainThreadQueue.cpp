#include "app/MainThreadQueue.h"

#include <condition_variable>
#include <exception>
#include <memory>

#include "app/Main.h"
#include "platform/Thread.h"

void MainThreadQueue::post(Task task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::call(const Task& task) {
    if (platform::Thread::currentName() == Main::mainThreadName) {
        task();
        return;
    }
    struct Done {
        std::mutex mutex;
        std::condition_variable signal;
        bool isDone = false;
    };
    auto done = std::make_shared<Done>();
    post([task, done] {
        // Wake the caller even when the task fails.
        struct Notify {
            Done& d;
            ~Notify() {
                std::lock_guard<std::mutex> lock(d.mutex);
                d.isDone = true;
                d.signal.notify_all();
            }
        } notify{*done};
        task();
    });
    std::unique_lock<std::mutex> lock(done->mutex);
    done->signal.wait(lock, [&] { return done->isDone; });
}

void MainThreadQueue::drain() {
    std::deque<Task> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception&) {
            // One failed task must not hold back the others.
        }
    }
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.clear();
}
