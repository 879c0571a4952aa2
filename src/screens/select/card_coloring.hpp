#pragma once
// A picture card of the gallery: one photo (or one collection, in the strip) with its picture
// loaded lazily, the labels it may show (host, author, collection) and the recycle button of a
// saved colouring. The labels and the button stay hidden until set.
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/component.hpp"
#include "engine/ui/graphics/text.hpp"
#include "engine/ui/widgets/button.hpp"
#include "media/provider/photo_interfaces.hpp"
#include "ui/image_load.hpp"
#include "ui/sound_effects.hpp"

namespace tavo::game::coloring::quorvel::screen {

class CardColoring : public engine::Cloneable<CardColoring> {
 public:
  std::shared_ptr<media::provider::IPhoto> photo;
  engine::WeakRef<base::component::ImageLoad> imageLoad;
  // The picture's button, which takes the taps on it.
  engine::WeakRef<engine::ui::Button> buttonImage;
  engine::WeakRef<engine::GameObject> goHostLabel;
  engine::WeakRef<engine::GameObject> goAuthorLabel;
  engine::WeakRef<engine::GameObject> goCollectionLabel;
  engine::WeakRef<engine::GameObject> goButtonRecycle;
  // How much of a saved colouring is filled, hidden until set.
  engine::WeakRef<base::component::Progress> progressFilled;
  base::audio::AudioClip audioClipSelect{"button.wav"};

  const std::shared_ptr<media::provider::IPhoto>& GetPhoto() const { return photo; }
  void SetPhoto(std::shared_ptr<media::provider::IPhoto> value) { photo = std::move(value); }
  base::component::ImageLoad* GetImageLoad() const { return imageLoad.get(); }

  // A tap on the picture runs the action and plays the select sound; it replaces any earlier one.
  void SetImageClickListener(std::function<void()> action);
  // Set the label's text and show it.
  void SetHostLabel(const std::string& host);
  void SetAuthorLabel(const std::string& author);
  // The collection's name as the language has it (the lower-case name is the key of its entry
  // in the game's string table), in upper case.
  void SetCollectionLabel(const std::string& collection);
  // Shows how much of the colouring is filled, 0..1.
  void SetFilled(float fraction);
  // Shows the recycle button; its tap runs the action.
  void SetButtonRecycleListener(std::function<void()> action);

 private:
  static engine::ui::Text* showLabel(const engine::WeakRef<engine::GameObject>& label);
};

}  // namespace tavo::game::coloring::quorvel::screen
