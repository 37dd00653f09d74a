#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "assistant/AssistantTask.h"

// The runner of the assistant's long actions. Game state belongs to the main thread, so every long action
// is a task whose steps the runner resumes there, once per tick, after the assistant's own tick; a wait
// gives the tick back instead of blocking it. One task per kind runs at a time.
class AssistantTasks {
  public:
    enum class Kind {
        EnterZone,
        CarryToCharacter,
        Goback,
        Reconnect,
        ReturnToZone,
        TwoSkill,
        TreasureMap,
        Upgrade,
        ClaimGold,
        SellGold,
        Intrinsic,
    };
    static constexpr size_t kKinds = static_cast<size_t>(Kind::Intrinsic) + 1;
    // Makes the task; called on the main thread, so a start from another thread captures no game state.
    using Body = std::function<AssistantTask()>;

    // A start while a task of the kind runs is ignored, except for the kinds that replace it (enter-zone,
    // carry-to-character, treasure map): the older one ends first. From another thread the start goes
    // through MainThreadQueue. The first step runs at the next resume.
    static void start(Kind kind, const Body& body);
    static bool isRunning(Kind kind);
    // Once per tick: every task whose wait is over runs its next step; a task that throws ends with a log
    // line. Tasks started by a step begin at the next tick.
    static void resume();
    // At quit: every task ends where it stands.
    static void dropAll();

    // co_await wait(n): the step resumes on the first tick at which n ms have passed; wait(0) is the
    // next tick.
    struct Wait {
        int64_t millis;
        bool await_ready() const noexcept { return false; }
        void await_suspend(AssistantTask::Handle waiting) const noexcept;
        void await_resume() const noexcept {}
    };
    static Wait wait(int64_t millis) { return Wait{millis}; }

    // co_await subStep(kind, task): a loop that another loop calls runs inside its caller, with the
    // kind's busy flag set while it runs; its error goes on to the caller.
    class SubStep {
      public:
        SubStep(Kind kind, AssistantTask task) : kind_(kind), task_(std::move(task)) {}
        SubStep(const SubStep&) = delete;
        SubStep& operator=(const SubStep&) = delete;
        ~SubStep();
        bool await_ready() const noexcept { return task_.isDone(); }
        std::coroutine_handle<> await_suspend(AssistantTask::Handle caller);
        void await_resume();

      private:
        Kind kind_;
        AssistantTask task_;
        AssistantTask::Handle caller_;
        bool isActive_ = false;
    };
    static SubStep subStep(Kind kind, AssistantTask task) { return SubStep(kind, std::move(task)); }

  private:
    struct Running {
        Kind kind;
        AssistantTask task;
        bool isEnded = false;
    };
    // Counts a running task of the kind and sets its busy flag; end undoes both.
    static void begin(Kind kind);
    static void end(Kind kind);
    static void endRunning(Running& running);
    static void collectEnded();

    static inline std::vector<Running> running_;
    // Started while resume runs; they join the others after it.
    static inline std::vector<Running> started_;
    static inline std::array<int32_t, kKinds> active_{};
    static inline bool isResuming_ = false;
};
