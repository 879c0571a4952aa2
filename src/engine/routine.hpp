#pragma once
// Staged routines: C++20 coroutines that wait for game time, the next frame, the end of the
// frame or another routine. A routine does nothing until its driver resumes it: the frame-loop
// scheduler in the game, `runToEnd` in the converter and in tests.
//
// Lifetimes (docs/routines.md): `co_await std::move(routine)` hands the routine over to its one
// awaiter, whose frame then owns it. A member routine of an object that owns its routines (any
// engine::Trackable: components, game objects) also ends with that object: it is stopped, with
// whatever it awaits, and the routine awaiting it resumes with `false`.
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace engine {

struct WaitForSeconds {
  float seconds;
};
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};

// What the innermost routine of an await chain is waiting for.
struct Wait {
  enum class Kind { None, Seconds, NextFrame, EndOfFrame };
  Kind kind = Kind::None;
  float seconds = 0.0f;
};

// The object a member routine belongs to: `id` names it while it lives, `life` expires when it
// is freed.
struct RoutineOwner {
  const void* id = nullptr;
  std::weak_ptr<const void> life;
};

template <class T>
concept OwnsRoutines = requires(const T& object) {
  { object.routineOwner() } -> std::same_as<RoutineOwner>;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Wait wait;
    Routine* awaited = nullptr;  // set while this routine awaits another; its awaiter holds it
    std::exception_ptr failure;
    RoutineOwner owner;
    bool started = false;

    promise_type() = default;
    // A member routine (its first parameter is the object) of an object that owns routines.
    template <OwnsRoutines Self, class... Args>
    explicit promise_type(const Self& self, const Args&...) : owner(self.routineOwner()) {}

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    auto initial_suspend() noexcept { return StartAwaiter{*this}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    auto await_transform(WaitForSeconds w) { return suspendWith({Wait::Kind::Seconds, w.seconds}); }
    auto await_transform(WaitForNextFrame) { return suspendWith({Wait::Kind::NextFrame, 0.0f}); }
    auto await_transform(WaitForEndOfFrame) { return suspendWith({Wait::Kind::EndOfFrame, 0.0f}); }
    // `co_await std::move(routine)`: the awaiter takes the routine over, so it has one awaiter
    // and lives exactly as long as the awaiting frame. Resumes with true when the awaited routine
    // ran to its end, false when it was stopped with its owner.
    struct ChildAwaiter;
    ChildAwaiter await_transform(Routine&& other);
    // Awaiting a routine that stays with someone else would leave two owners of one frame.
    void await_transform(Routine& other) = delete;

   private:
    struct StartAwaiter {
      promise_type& self;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) noexcept {}
      void await_resume() noexcept { self.started = true; }
    };
    struct WaitAwaiter {
      promise_type& self;
      Wait wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) noexcept { self.wait = wait; }
      void await_resume() noexcept { self.wait = {}; }
    };
    WaitAwaiter suspendWith(Wait w) { return WaitAwaiter{*this, w}; }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept
      : handle_(std::exchange(other.handle_, nullptr)),
        stopped_(std::exchange(other.stopped_, false)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, nullptr);
      stopped_ = std::exchange(other.stopped_, false);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // False for an empty routine: default-made, moved from or reset.
  bool valid() const { return handle_ || stopped_; }
  bool done() const { return !handle_ || handle_.done(); }
  // True when the routine ended because something inside it threw.
  bool failed() const { return handle_ && handle_.done() && handle_.promise().failure; }
  std::exception_ptr failure() const { return handle_ ? handle_.promise().failure : nullptr; }
  // True when it was stopped because the object it belongs to went.
  bool stopped() const { return stopped_; }

  // The wait in force for the whole chain: that of the innermost routine.
  Wait wait() const { return done() ? Wait{} : innermost().promise().wait; }

  // Runs the chain up to its next wait or its end. Whenever an awaited routine ends, the one
  // awaiting it goes on in the same step. A routine of the chain whose owner has been freed is
  // stopped first, without running again.
  void resume() {
    while (!done()) {
      stopWhereOwnerGoes([](const RoutineOwner& owner) { return owner.life.expired(); });
      if (done()) return;
      innermost().resume();
      if (!done() && innermost().promise().wait.kind != Wait::Kind::None) return;
    }
  }

  // Stops the outermost routine of the chain whose owner `goes(owner)` says is going, and with
  // it everything it awaits; the routine awaiting it resumes with false at its next step.
  // Returns whether one was stopped. Never call it while the chain runs.
  template <class Goes>
  bool stopWhereOwnerGoes(const Goes& goes) {
    for (Routine* at = this; at && !at->done(); at = at->handle_.promise().awaited) {
      const RoutineOwner& owner = at->handle_.promise().owner;
      if (owner.id && goes(owner)) {
        at->reset();
        at->stopped_ = true;
        return true;
      }
    }
    return false;
  }

  // Destroys the coroutine frame; routines it was awaiting go with it.
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
    stopped_ = false;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  // The deepest routine of the chain that can go on: one awaiting nothing, or awaiting a routine
  // that has just ended.
  Handle innermost() const {
    Handle h = handle_;
    while (h.promise().awaited && !h.promise().awaited->done()) h = h.promise().awaited->handle_;
    return h;
  }

  Handle handle_;
  bool stopped_ = false;
};

struct Routine::promise_type::ChildAwaiter {
  Routine child;
  Handle awaiting;
  bool await_ready() const noexcept { return child.done(); }
  // A routine not yet started runs its first step at once, inside the awaiting step.
  std::coroutine_handle<> await_suspend(Handle me) noexcept {
    awaiting = me;
    me.promise().awaited = &child;
    if (child.handle_.promise().started) return std::noop_coroutine();
    return child.handle_;
  }
  // A failure of the awaited routine becomes a failure of the awaiting one.
  bool await_resume() {
    if (awaiting) awaiting.promise().awaited = nullptr;
    if (child.failed()) std::rethrow_exception(child.failure());
    return !child.stopped();
  }
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& other) {
  if (!other.valid())
    throw std::logic_error(
        "co_await of an empty Routine: it was moved away or is awaited already; a routine has "
        "one awaiter");
  return ChildAwaiter{std::move(other), nullptr};
}

// Runs a routine to its end, ignoring every wait. Returns false when it ended by failure.
inline bool runToEnd(Routine& routine) {
  while (!routine.done()) routine.resume();
  return !routine.failed();
}

}  // namespace engine
