#pragma once
// What a desktop player expects of the three buttons, with a toast that says what happened:
// "save" writes the JPEG into the desktop's Pictures folder under a name of its own, "share"
// does the same and opens that folder with the system opener, and "clipboard" puts the picture
// on the clipboard through the desktop's tool for it (wl-copy, xclip) or, where there is none,
// the path of the saved picture as text. The device's side (the folder, the opener, the
// clipboard) is the engine's platform.
#include <string>

#include "support/swap/swap.hpp"

namespace engine {
class Engine;
}

namespace tavo::base::io::swap {

// Where a picture went; empty when it could not be written (logged).
// The name is `name` + "_" + the local date and time ("coloring_2026-01-01_10-00-00.jpg"), with
// "_2", "_3"... when that is taken; an existing file is never replaced.
std::string savePictureToFolder(const engine::Texture2D& texture2d, const std::string& folder,
                                const std::string& name);

// A file:// address of a local path, with the characters an address cannot hold escaped.
std::string fileAddress(const std::string& path);

class DownloadDesktop : public ISwap {
 public:
  void Write(const std::string& title, const std::string& text, const std::string& name,
             const engine::Texture2D& texture2d) override;
};

class ShareDesktop : public ISwap {
 public:
  void Write(const std::string& title, const std::string& text, const std::string& name,
             const engine::Texture2D& texture2d) override;
};

class ClipboardDesktop : public ISwap {
 public:
  // The picture file is the app's own, as on Android: NAME.jpg in its files folder, replaced by
  // the next copy.
  void Write(const std::string& title, const std::string& text, const std::string& name,
             const engine::Texture2D& texture2d) override;
};

}  // namespace tavo::base::io::swap
