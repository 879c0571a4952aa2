#pragma once
// A saved colouring as the gallery sees it: the record read from the file's JSON trailer, as a
// map of its keys to their JSON values, and the path of the file. As a photo, its preview is
// the file itself (whose JPEG part is the colouring's current state) and every larger picture
// is the address the picture was downloaded from.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/mapping.hpp"
#include "media/provider/photo_interfaces.hpp"

namespace tavo::media::provider::save {

class SaveColoring : public std::map<std::string, engine::json::Value>,
                     public IPhoto,
                     public ISave {
 public:
  const std::string& GetUrlColoring() const { return urlColoring; }
  void SetUrlColoring(std::string url) { urlColoring = std::move(url); }
  void SetUrlFile(const std::string& urlFile) override { urlColoring = urlFile; }

  // The texts of "urlImage" (empty when missing or not a text), "urlImageLarge" and "tag"
  // (absent when missing).
  std::string getUrlImage() const { return textOf("urlImage").value_or(""); }
  std::optional<std::string> getUrlImageLarge() const { return textOf("urlImageLarge"); }
  std::optional<std::string> getTag() const { return textOf("tag"); }

  bool isDownload() const override { return true; }
  std::string getStringId() const override { return {}; }
  std::vector<std::string> getTagList() const override { return {getTag().value_or("")}; }
  std::string getColor() const override { return "#ffffff"; }
  std::string getPreviewURL() const override { return urlColoring; }
  std::string getSmallUrl() const override { return getUrlImage(); }
  std::string getMediumURL() const override { return getUrlImage(); }
  std::string getImageSD() const override { return getUrlImage(); }
  std::string getImageHD() const override { return getUrlImage(); }
  std::string getCustomImageURL(int) const override { return getUrlImage(); }
  std::string getUserName() const override { return {}; }
  std::string getUserAvatarUrl() const override { return {}; }
  std::string getProfileUrl() const override { return {}; }

 private:
  std::optional<std::string> textOf(const std::string& key) const;

  std::string urlColoring;
};

}  // namespace tavo::media::provider::save

namespace engine::json {

// The whole record object, key by key.
template <>
struct Convert<tavo::media::provider::save::SaveColoring> {
  static Value to(const tavo::media::provider::save::SaveColoring& record) {
    Value j = Value::object();
    for (const auto& [key, value] : record) j.members().emplace_back(key, value);
    return j;
  }
  static bool from(const Value& j, tavo::media::provider::save::SaveColoring& out) {
    if (!j.isObject()) return false;
    for (const auto& [key, value] : j.members()) out[key] = value;
    return true;
  }
};

}  // namespace engine::json
