#pragma once
#include <deque>
#include <functional>
#include <mutex>

// Work that other threads (the re-login routine, the assistant) ask of the main thread: screens,
// dialogs and key state belong to the main thread, so those threads change them only through here.
// The canvas drains the queue once per tick, at the start of its update.
class MainThreadQueue {
  public:
    using Task = std::function<void()>;

    // Queues a task and returns at once.
    static void post(Task task);
    // Queues a task and waits until the main thread has run it; on the main thread it runs at once.
    static void call(const Task& task);
    // Runs every queued task in order; a task that throws is dropped and the rest still run.
    static void drain();
    static void clear();

  private:
    static inline std::mutex mutex_;
    static inline std::deque<Task> tasks_;
};
