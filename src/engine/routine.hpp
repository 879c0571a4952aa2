#pragma once
// Staged routines: C++20 coroutines that wait for game time, the next frame, the end of the
// frame or another routine. A routine does nothing until its driver resumes it: the frame-loop
// scheduler in the game, `runToEnd` in the converter and in tests.
#include <coroutine>
#include <exception>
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

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Wait wait;
    Handle child;    // set while this routine awaits another one
    Handle parent;   // set while another routine awaits this one
    std::exception_ptr failure;
    bool started = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    auto initial_suspend() noexcept { return StartAwaiter{*this}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    auto await_transform(WaitForSeconds w) { return suspendWith({Wait::Kind::Seconds, w.seconds}); }
    auto await_transform(WaitForNextFrame) { return suspendWith({Wait::Kind::NextFrame, 0.0f}); }
    auto await_transform(WaitForEndOfFrame) { return suspendWith({Wait::Kind::EndOfFrame, 0.0f}); }
    auto await_transform(Routine& other) { return ChildAwaiter{other.handle_}; }
    auto await_transform(Routine&& other) { return ChildAwaiter{other.handle_}; }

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
    struct ChildAwaiter {
      Handle child;
      bool await_ready() const noexcept { return !child || child.done(); }
      // A routine not yet started runs its first step at once, inside the awaiting step.
      std::coroutine_handle<> await_suspend(Handle me) noexcept {
        me.promise().child = child;
        child.promise().parent = me;
        if (child.promise().started) return std::noop_coroutine();
        return child;
      }
      // A failure of the awaited routine becomes a failure of the awaiting one.
      void await_resume() {
        if (!child) return;
        if (child.promise().parent) child.promise().parent.promise().child = nullptr;
        child.promise().parent = nullptr;
        if (child.promise().failure) std::rethrow_exception(child.promise().failure);
      }
    };
    WaitAwaiter suspendWith(Wait w) { return WaitAwaiter{*this, w}; }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // True when the routine ended because something inside it threw.
  bool failed() const { return handle_ && handle_.done() && handle_.promise().failure; }
  std::exception_ptr failure() const { return handle_ ? handle_.promise().failure : nullptr; }

  // The wait in force for the whole chain: that of the innermost routine.
  Wait wait() const { return done() ? Wait{} : innermost().promise().wait; }

  // Runs the chain up to its next wait or its end. Whenever an awaited routine ends, the one
  // awaiting it goes on in the same step.
  void resume() {
    while (!done()) {
      innermost().resume();
      if (!done() && innermost().promise().wait.kind != Wait::Kind::None) return;
    }
  }

  // Destroys the coroutine frame; routines it was awaiting go with it.
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  // The deepest routine of the chain that can go on: one awaiting nothing, or awaiting a routine
  // that has just ended.
  Handle innermost() const {
    Handle h = handle_;
    while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
    return h;
  }

  Handle handle_;
};

// Runs a routine to its end, ignoring every wait. Returns false when it ended by failure.
inline bool runToEnd(Routine& routine) {
  while (!routine.done()) routine.resume();
  return !routine.failed();
}

}  // namespace engine
