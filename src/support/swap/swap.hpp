#pragma once
// The three ways a picture leaves the game: sharing it, saving it (into the phone's gallery or
// the desktop's Pictures folder) and copying it to the clipboard. Each is an `ISwap` reached
// through its access point, which starts with a default that only logs a warning; the
// application's start-up installs the platform's implementations (swap_droid.hpp on Android,
// swap_desktop.hpp on the desktop). Callers always write to the current one:
//
//   Share::Get().Write(title, text, "coloring", picture);
//
// The access points belong to the running engine, so a fresh engine starts with the defaults.
#include <memory>
#include <string>

#include "engine/render/texture_2d.hpp"

namespace tavo::base::io::swap {

class ISwap {
 public:
  virtual ~ISwap() = default;
  // `title`: the localised name of the action; `text`: the sharing text; `name`: the picture's
  // base name; `texture2d`: the picture, read on the CPU. Nothing is returned and no failure is
  // reported back: the player sees the effect (and a short message).
  virtual void Write(const std::string& title, const std::string& text, const std::string& name,
                     const engine::Texture2D& texture2d) = 0;
};

// The access point of one kind; `Kind` is the kind's default implementation.
template <class Kind>
class SwapAccessPoint {
 public:
  // The installed implementation of the running engine; the default without an engine.
  static ISwap& Get();
  // Replaces it; none puts the default back.
  static void Set(std::shared_ptr<ISwap> swap);
};

class Share : public ISwap, public SwapAccessPoint<Share> {
 public:
  static constexpr const char* TAG = "Share";
  // Logs the warning "Not implemented default method." and does nothing else.
  void Write(const std::string& title, const std::string& text, const std::string& name,
             const engine::Texture2D& texture2d) override;
};

class Download : public ISwap, public SwapAccessPoint<Download> {
 public:
  static constexpr const char* TAG = "Download";
  void Write(const std::string& title, const std::string& text, const std::string& name,
             const engine::Texture2D& texture2d) override;
};

class Clipboard : public ISwap, public SwapAccessPoint<Clipboard> {
 public:
  static constexpr const char* TAG = "Clipboard";
  void Write(const std::string& title, const std::string& text, const std::string& name,
             const engine::Texture2D& texture2d) override;
};

extern template class SwapAccessPoint<Share>;
extern template class SwapAccessPoint<Download>;
extern template class SwapAccessPoint<Clipboard>;

}  // namespace tavo::base::io::swap
