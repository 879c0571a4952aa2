#pragma once
// The picture dialog, used twice: as the share dialog and as the completion dialog. It shows a
// preview of the page fitted into its picture area, with save, copy and share buttons.
#include <memory>

#include "app/frame/dialog.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/ui/graphics/raw_image.hpp"

namespace tavo::game::coloring::quorvel::screen {

class DialogSwap : public engine::Cloneable<DialogSwap, base::app::Dialog> {
 public:
  engine::WeakRef<engine::GameObject> buttonShare;
  engine::WeakRef<engine::GameObject> buttonClipboard;
  engine::WeakRef<engine::ui::RawImage> rawImage;
  std::shared_ptr<engine::Texture2D> texture2d;

  // Keeps the picture and shows it, opaque, scaled to fit the raw image's current rectangle.
  void SetImageColoring(std::shared_ptr<engine::Texture2D> picture);
  const std::shared_ptr<engine::Texture2D>& GetImageColoring() const { return texture2d; }
  // The share and copy buttons on, then the dialog.
  void Show() override;
};

}  // namespace tavo::game::coloring::quorvel::screen
