#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// Work that other threads (the re-login routine, the assistant) ask of the main thread: screens,
// dialogs and key state belong to the main thread, so those threads change them only through here.
// The canvas drains the queue once per tick, at the start of its update.
class MainThreadQueue {
  public:
    using Task = std::function<void()>;
    // What became of a task handed over with call.
    enum class Outcome { Ran, Failed, NotRun };
    static constexpr std::chrono::milliseconds kCallLimit{5000};

    // Queues a task and returns at once; nothing is queued once the main loop has stopped.
    static void post(Task task);
    // Queues a task and waits, at most the limit, until the main thread has run it; on the main thread it
    // runs at once. NotRun when the task was cleared, the main loop stopped or the limit passed first: the
    // task then never runs. Failed when it threw.
    static Outcome call(const Task& task, std::chrono::milliseconds limit = kCallLimit);
    // Runs every queued task in order; a task that throws is dropped and the rest still run.
    static void drain();
    // Drops the queued tasks; their callers learn that they did not run.
    static void clear();
    // The main loop has ended: queued and later tasks never run.
    static void stop();
    // A main loop serves the queue (again).
    static void restart();

  private:
    struct Waiter;
    struct Entry {
        Task task;
        std::shared_ptr<Waiter> waiter;  // none for a posted task
    };
    static void run(Entry& entry);

    static inline std::mutex mutex_;
    static inline std::deque<Entry> tasks_;
    static inline bool stopped_ = false;
};
