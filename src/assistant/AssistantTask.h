#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>

// One long action of the assistant, written as a coroutine so that its steps run on the main thread:
// the runner (AssistantTasks) resumes it at most once per tick, and it gives the tick back only at its
// waits and sub-steps. The body does not start until the runner first resumes it.
class AssistantTask {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // At the end a sub-step hands control straight back to the step that awaited it.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        // The wait this task sits in; the first resumption is due at once.
        int64_t waitStart = 0;
        int64_t waitMillis = 0;
        std::exception_ptr error;
        // The sub-step being awaited, and the step awaiting this one.
        Handle inner;
        Handle outer;

        AssistantTask get_return_object() noexcept { return AssistantTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    AssistantTask() = default;
    explicit AssistantTask(Handle handle) : handle_(handle) {}
    AssistantTask(AssistantTask&& other) noexcept;
    AssistantTask& operator=(AssistantTask&& other) noexcept;
    AssistantTask(const AssistantTask&) = delete;
    AssistantTask& operator=(const AssistantTask&) = delete;
    ~AssistantTask();

    bool isDone() const { return !handle_ || handle_.done(); }
    // What ended the task early; null while it runs or when it ended normally.
    std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }
    // Runs the innermost running step once its wait is over; whether it ran.
    bool resumeIfDue(int64_t now);
    Handle handle() const { return handle_; }

  private:
    Handle handle_;
};
