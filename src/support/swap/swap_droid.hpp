#pragma once
// The Android implementations, driving the platform through the engine's Android bridge: the
// share sheet (ShareDroid), the phone's picture gallery (DownloadDroid) and the clipboard
// (ClipboardDroid). Each first takes the current activity, the static "currentActivity" of the
// engine's player class. A failure of the platform ends the call with the bridge's error, which
// reaches the caller's guard; nothing here catches it. Stateless, one instance each for the
// process.
#include "support/swap/swap.hpp"

namespace tavo::base::io::swap {

class ShareDroid : public ISwap {
 public:
  static std::shared_ptr<ShareDroid> Get();
  // Saves the picture file, then opens the share sheet with it, the title and the text.
  void Write(const std::string& title, const std::string& text, const std::string& name,
             const engine::Texture2D& texture2d) override;
};

class DownloadDroid : public ISwap {
 public:
  static std::shared_ptr<DownloadDroid> Get();
  // Inserts the picture into the media store (no file of the app's is written), then a toast.
  void Write(const std::string& title, const std::string& text, const std::string& name,
             const engine::Texture2D& texture2d) override;
};

class ClipboardDroid : public ISwap {
 public:
  static std::shared_ptr<ClipboardDroid> Get();
  // Saves the picture file and puts a clip of its content address and the text on the
  // clipboard, then a toast.
  void Write(const std::string& title, const std::string& text, const std::string& name,
             const engine::Texture2D& texture2d) override;
};

}  // namespace tavo::base::io::swap
