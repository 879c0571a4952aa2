#pragma once
// A label that follows the language: put on an object with a text, it shows the entry of a
// string table in the selected locale, now and again whenever the locale changes (the device
// language is chosen in the first frame, after a screen has built its labels).
//
//   LocalizeText::Bind(title, "TableStringsColoringQuorvel", "gallery_title");
//   LocalizeText::Bind(chip, "TableStringsColoringQuorvel", "saved", toUpperCase);
#include <cstdint>
#include <functional>
#include <string>

#include "engine/runtime/component.hpp"
#include "engine/ui/graphics/text.hpp"

namespace tavo::base::locale {

class LocalizeText : public engine::Cloneable<LocalizeText> {
 public:
  // How the looked-up text is shown (upper case, a number put in); none shows it as it is.
  using Shape = std::function<std::string(const std::string&)>;

  // Binds the text's object (adding the component when missing) and shows the entry at once.
  static LocalizeText& Bind(engine::ui::Text& text, std::string table, std::string entry,
                            Shape shape = {});
  // Another entry of another table; shown at once.
  void SetEntry(std::string table, std::string entry, Shape shape = {});

  const std::string& table() const { return table_; }
  const std::string& entry() const { return entry_; }

 protected:
  void onCreated() override;
  void onDestroyed() override;

 private:
  void refresh();

  std::string table_;
  std::string entry_;
  Shape shape_;
  uint64_t listener_ = 0;
};

}  // namespace tavo::base::locale
