#pragma once
// Per-engine singletons: services whose state belongs to one frame loop (queues of work for the
// main thread, the polled HTTP client) hang here instead of in statics, so a fresh engine context
// starts with fresh services and a test leaks nothing into the next. Services are made on first
// use and freed in reverse order of creation with the engine. Stores that tools use with no
// engine, such as the stored settings, are process-wide statics instead.
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Engine;

class ServiceRegistry {
 public:
  explicit ServiceRegistry(Engine& engine) : engine_(engine) {}
  ~ServiceRegistry() { clear(); }
  ServiceRegistry(const ServiceRegistry&) = delete;
  ServiceRegistry& operator=(const ServiceRegistry&) = delete;

  // The engine's one T, made on first use: T(Engine&) when it has that constructor, else T().
  // Safe from any thread.
  template <class T>
  T& get() {
    std::lock_guard lock(mutex_);
    auto it = byType_.find(typeid(T));
    if (it != byType_.end()) return *static_cast<T*>(it->second);
    std::unique_ptr<Holder> holder;
    if constexpr (std::is_constructible_v<T, Engine&>) {
      holder = std::make_unique<Typed<T>>(typeid(T), engine_);
    } else {
      holder = std::make_unique<Typed<T>>(typeid(T));
    }
    T& service = static_cast<Typed<T>&>(*holder).value;
    byType_.emplace(typeid(T), &service);
    inOrder_.push_back(std::move(holder));
    return service;
  }

  // Frees every service, newest first.
  void clear() {
    std::lock_guard lock(mutex_);
    while (!inOrder_.empty()) {
      std::unique_ptr<Holder> last = std::move(inOrder_.back());
      inOrder_.pop_back();
      byType_.erase(last->type);
      last.reset();  // its destructor may still ask for services made before it
    }
  }

 private:
  struct Holder {
    explicit Holder(std::type_index t) : type(t) {}
    virtual ~Holder() = default;
    std::type_index type;
  };
  template <class T>
  struct Typed : Holder {
    template <class... A>
    explicit Typed(std::type_index t, A&... args) : Holder(t), value(args...) {}
    T value;
  };

  Engine& engine_;
  std::recursive_mutex mutex_;  // a service's constructor may ask for another service
  std::map<std::type_index, void*> byType_;
  std::vector<std::unique_ptr<Holder>> inOrder_;
};

}  // namespace engine
