/*
 * Schedules the assistant's coroutines on the main thread and counts the active ones per kind. A
 * start puts a task on a list, resume steps the listed tasks, and finished or dropped ones are
 * first only marked as ended. Their frames are destroyed later by collectEnded, because a task may
 * start, replace or drop others while its own frame is executing. Sub-steps are not listed: they
 * live inside their caller's frame but share the counts and busy flags.
 */
#include "assistant/AssistantTasks.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/MainThreadQueue.h"
#include "assistant/AutoAssistant.h"
#include "foundation/SysUtil.h"
#include "platform/Log.h"
#include "platform/Thread.h"

namespace {

struct KindInfo {
    const char* name;
    // A new start ends the running one instead of being ignored.
    bool replaces;
    // Set while a task of the kind runs; none for kinds without one.
    bool* busy;
};

const KindInfo& infoOf(AssistantTasks::Kind kind) {
    // The rows are looked up by the enum's numeric value, so they must keep the order of Kind.
    static const std::array<KindInfo, AssistantTasks::kKinds> kinds{{
        {"enter-zone", true, &AutoAssistant::isEnteringZone},
        {"carry-to-character", true, nullptr},
        {"goback", false, nullptr},
        {"reconnect", false, nullptr},
        {"return-to-zone", false, nullptr},
        {"two-skill", false, &AutoAssistant::isSkillThreadBusy},
        {"treasure map", true, nullptr},
        {"upgrade", false, nullptr},
        {"claim-gold", false, &AutoAssistant::isClaimGoldBusy},
        {"sell-gold", false, &AutoAssistant::isSellGoldBusy},
        {"intrinsic", false, nullptr},
    }};
    return kinds.at(static_cast<size_t>(kind));
}

std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

void AssistantTasks::start(Kind kind, const Body& body) {
    if (!platform::Thread::isMain()) {
        // Only the kind and a copy of the body cross threads; the body itself is called when the
        // main thread reruns this start.
        MainThreadQueue::post([kind, body] { start(kind, body); });
        return;
    }
    // The count includes sub-steps, so a kind that runs only inside another task also blocks a
    // start. For a replacing kind, the loop below ends listed tasks but leaves such a sub-step
    // running.
    if (isRunning(kind)) {
        if (!infoOf(kind).replaces) return;
        for (auto* list : {&running_, &started_}) {
            for (Running& older : *list) {
                if (older.kind == kind) endRunning(older);
            }
        }
        // During resume the caller may be the very task just marked, so its frame must stay until
        // resume collects it.
        if (!isResuming_) collectEnded();
    }
    // The body is called before begin, so if making the task throws, neither the count nor the
    // busy flag has changed. During resume the new task goes to started_, because growing running_
    // would invalidate the loop there.
    AssistantTask task = body();
    begin(kind);
    (isResuming_ ? started_ : running_).push_back({kind, std::move(task), false});
}

bool AssistantTasks::isRunning(Kind kind) { return active_.at(static_cast<size_t>(kind)) > 0; }

void AssistantTasks::resume() {
    // A step that leads back into resume must not resume a coroutine that is already executing.
    if (isResuming_) return;
    isResuming_ = true;
    const int64_t now = SysUtil::nowMillis();
    // Steps only append to started_, so this list stays in place while they run.
    for (Running& running : running_) {
        if (running.isEnded) continue;
        running.task.resumeIfDue(now);
        if (!running.task.isDone()) continue;
        if (const auto error = running.task.error())
            platform::Log::warning("assistant task " + std::string(infoOf(running.kind).name) +
                                   " ended: " + describe(error));
        // Does nothing if the step already ended its own task, for example through dropAll, so the
        // count drops once per task.
        endRunning(running);
    }
    isResuming_ = false;
    collectEnded();
}

void AssistantTasks::dropAll() {
    for (auto* list : {&running_, &started_}) {
        for (Running& running : *list) endRunning(running);
    }
    // A step that is running now finishes before its frame goes.
    if (!isResuming_) collectEnded();
}

void AssistantTasks::begin(Kind kind) {
    ++active_.at(static_cast<size_t>(kind));
    if (bool* busy = infoOf(kind).busy) *busy = true;
}

void AssistantTasks::end(Kind kind) {
    auto& count = active_.at(static_cast<size_t>(kind));
    // With a listed task and a sub-step of the same kind the count is 2; the first end leaves 1
    // and the busy flag stays set.
    count = std::max(0, count - 1);
    // Another task of the kind (a sub-step beside a task of its own) may still run.
    if (bool* busy = infoOf(kind).busy; busy && count == 0) *busy = false;
}

void AssistantTasks::endRunning(Running& running) {
    if (running.isEnded) return;
    running.isEnded = true;
    end(running.kind);
}

void AssistantTasks::collectEnded() {
    const auto isEnded = [](const Running& running) { return running.isEnded; };
    // Moved out first: destroying a frame ends its sub-steps, which touch the counts, not the lists.
    std::vector<Running> ended;
    for (auto* list : {&running_, &started_}) {
        for (Running& running : *list) {
            if (running.isEnded) ended.push_back(std::move(running));
        }
        // A moved-from entry keeps its isEnded value, so the entries emptied above are still found
        // and erased here.
        list->erase(std::remove_if(list->begin(), list->end(), isEnded), list->end());
    }
    for (Running& running : started_) running_.push_back(std::move(running));
    started_.clear();
}

void AssistantTasks::Wait::await_suspend(AssistantTask::Handle waiting) const noexcept {
    auto& promise = waiting.promise();
    // The clock starts when the step suspends, not when the tick began, so time spent in the step
    // itself does not shorten the wait.
    promise.waitStart = SysUtil::nowMillis();
    promise.waitMillis = millis;
}

AssistantTasks::SubStep::~SubStep() {
    // Reached with the flag set when the caller's frame is destroyed in mid-wait: await_resume
    // never ran, so the count is given back here.
    if (isActive_) end(kind_);
}

std::coroutine_handle<> AssistantTasks::SubStep::await_suspend(AssistantTask::Handle caller) {
    caller_ = caller;
    // From here on resumeIfDue descends to the sub-step and leaves the caller alone; the outer
    // link brings control back at the end.
    caller.promise().inner = task_.handle();
    task_.handle().promise().outer = caller;
    begin(kind_);
    isActive_ = true;
    // Starts the sub-step at once, in the same tick, up to its first wait.
    return task_.handle();
}

void AssistantTasks::SubStep::await_resume() {
    // The link must go before the caller continues, or the runner would go on picking the finished
    // sub-step. caller_ is null when the task was already done and nothing was suspended.
    if (caller_) caller_.promise().inner = {};
    if (isActive_) {
        isActive_ = false;
        // Runs before the rethrow, so a failed sub-step does not leave its kind counted as busy.
        end(kind_);
    }
    if (const auto error = task_.error()) std::rethrow_exception(error);
}
