/*
 * Owns a coroutine frame and resumes the deepest step of its chain of sub-steps, which the
 * promises link through inner and outer.
 */
#include "assistant/AssistantTask.h"

#include <utility>

std::coroutine_handle<> AssistantTask::FinalAwaiter::await_suspend(Handle finished) noexcept {
    // Returning the caller's handle resumes it within the same tick; a task without a caller
    // returns to whoever resumed it.
    if (const Handle caller = finished.promise().outer) return caller;
    return std::noop_coroutine();
}

AssistantTask::AssistantTask(AssistantTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

AssistantTask& AssistantTask::operator=(AssistantTask&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Destroying the frame also destroys its sub-steps: they live in its awaiters.
AssistantTask::~AssistantTask() {
    if (handle_) handle_.destroy();
}

bool AssistantTask::resumeIfDue(int64_t now) {
    if (isDone()) return false;
    Handle step = handle_;
    while (step.promise().inner) step = step.promise().inner;
    const auto& promise = step.promise();
    // A wait begun at 1,000 for 500 ms is due from 1,500 on.
    if (now - promise.waitStart < promise.waitMillis) return false;
    step.resume();
    return true;
}
