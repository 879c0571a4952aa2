#pragma once
// Actions that can be queued, called later and compared. An action is either a plain closure,
// equal only to its own copies, or an operation bound to an object, equal to every action that
// calls the same operation on the same object. Bound actions hold the object either weakly (the
// call does nothing once the object is gone) or, for work handed over to a queue, strongly.
// docs/actions.md explains the choice.
#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/runtime/weak_ref.hpp"

namespace tavo::base::parallel {

// The argument array of a parameterised action.
using Objects = std::vector<std::any>;

template <class... Args>
class ActionOf {
 public:
  // An empty action: "none". Calling it does nothing.
  ActionOf() = default;

  // A plain closure. Copies share one identity; two closures made apart are never equal.
  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, ActionOf> && std::invocable<F&, Args...>)
      ActionOf(F&& f)  // NOLINT(google-explicit-constructor): closures convert like std::function
      : target_(std::make_shared<Closure<std::decay_t<F>>>(std::forward<F>(f))) {}

  // `op` on the object behind a weak handle; a call after the object is gone does nothing.
  template <class T, class Op>
  static ActionOf bind(std::weak_ptr<T> object, Op op) {
    return make<T>(op, std::move(object));
  }
  template <class T, class Op>
  static ActionOf bind(engine::WeakRef<T> object, Op op) {
    return make<T>(op, std::move(object));
  }
  // A scene object or component, held through a weak handle.
  template <class T, class Op>
  requires std::derived_from<T, engine::Trackable>
  static ActionOf bind(T* object, Op op) { return make<T>(op, engine::WeakRef<T>(object)); }
  // `op` on an object that the action keeps alive until it is dropped.
  template <class T, class Op>
  static ActionOf bindOwning(std::shared_ptr<T> object, Op op) {
    return make<T>(op, std::move(object));
  }

  void operator()(Args... args) const {
    if (target_) target_->invoke(args...);
  }
  explicit operator bool() const { return static_cast<bool>(target_); }

  friend bool operator==(const ActionOf& a, const ActionOf& b) {
    if (a.target_ == b.target_) return true;
    return a.target_ && b.target_ && a.target_->sameCall(*b.target_);
  }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual void invoke(Args... args) const = 0;
    virtual bool sameCall(const Target& other) const = 0;
  };

  template <class F>
  struct Closure final : Target {
    explicit Closure(F f) : f(std::move(f)) {}
    void invoke(Args... args) const override { std::invoke(f, args...); }
    bool sameCall(const Target& other) const override { return this == &other; }
    mutable F f;
  };

  // What bound calls compare by: the object's address (while it lives) and the operation.
  template <class T, class Op>
  struct MemberCall : Target {
    MemberCall(const T* object, Op op) : object(object), op(op) {}
    virtual bool alive() const = 0;
    bool sameCall(const Target& other) const override {
      const auto* o = dynamic_cast<const MemberCall*>(&other);
      // A gone object's address may be taken again by a new one: only live targets compare.
      return o && object && o->object == object && o->op == op && alive() && o->alive();
    }
    const T* object;
    Op op;
  };

  // The same call through any kind of reference: weak (std::weak_ptr, engine::WeakRef) or owning.
  template <class T, class Op, class Ref>
  struct RefCall final : MemberCall<T, Op> {
    RefCall(const T* address, Op op, Ref ref)
        : MemberCall<T, Op>(address, op), ref(std::move(ref)) {}
    bool alive() const override { return static_cast<bool>(targetOf(ref)); }
    void invoke(Args... args) const override {
      // A locked std::weak_ptr keeps the object alive while its operation runs.
      if (auto object = targetOf(ref)) std::invoke(this->op, *object, args...);
    }
    Ref ref;
  };

  template <class T>
  static std::shared_ptr<T> targetOf(const std::weak_ptr<T>& ref) {
    return ref.lock();
  }
  template <class T>
  static const std::shared_ptr<T>& targetOf(const std::shared_ptr<T>& ref) {
    return ref;
  }
  template <class T>
  static T* targetOf(const engine::WeakRef<T>& ref) {
    return ref.get();
  }

  template <class T, class Op, class Ref>
  static ActionOf make(Op op, Ref ref) {
    const auto& target = targetOf(ref);
    const T* address = nullptr;
    if constexpr (std::is_pointer_v<std::decay_t<decltype(target)>>) {
      address = target;
    } else {
      address = target.get();
    }
    return ActionOf(std::make_shared<RefCall<T, Op, Ref>>(address, op, std::move(ref)));
  }

  explicit ActionOf(std::shared_ptr<const Target> target) : target_(std::move(target)) {}

  // Immutable once made, so copies may cross threads freely.
  std::shared_ptr<const Target> target_;
};

// An action without arguments or result.
using Action = ActionOf<>;
// An action that takes an argument array.
using ActionParams = ActionOf<const Objects&>;

}  // namespace tavo::base::parallel
