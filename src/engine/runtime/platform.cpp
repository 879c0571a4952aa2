/*
 * Names copy-support flags and implements a platform that only records requests in its public
 * fields, where a test can read them back.
 */
#include "engine/runtime/platform.hpp"

#include <utility>

#include "engine/platform_log.hpp"

namespace engine {

std::string describe(CopyTextureSupport flags) {
  constexpr std::pair<CopyTextureSupport, const char*> kFlags[] = {
      {CopyTextureSupport::Basic, "Basic"},
      {CopyTextureSupport::Copy3D, "Copy3D"},
      {CopyTextureSupport::DifferentTypes, "DifferentTypes"},
      {CopyTextureSupport::TextureToRT, "TextureToRT"},
      {CopyTextureSupport::RTToTexture, "RTToTexture"}};
  std::string text;
  // Flags appear in table order: 17 gives "Basic, RTToTexture". Bits outside the table add
  // nothing, so a value made only of those reads "None".
  for (const auto& [flag, name] : kFlags)
    if (uint32_t(flags) & uint32_t(flag)) text += (text.empty() ? "" : ", ") + std::string(name);
  return text.empty() ? "None" : text;
}

HeadlessPlatform::HeadlessPlatform() : versionText(QUORVEL_VERSION) {
  metrics.width = 1280;
  metrics.height = 720;
  metrics.safeArea = {0.0f, 0.0f, 1280.0f, 720.0f};
  metrics.dpi = 96.0f;
}

// Reports success although nothing opens, so callers take their normal path.
bool HeadlessPlatform::openUrl(const std::string& url) {
  PlatformLog::write(LogSeverity::Log, "Headless: not opening " + url);
  openedUrls.push_back(url);
  return true;
}

ClipboardCopy HeadlessPlatform::copyPictureToClipboard(const std::string& jpegPath) {
  // Without a tool the path is not recorded either, and the default result reports no copy.
  if (pictureTool.empty()) return {};
  clipboardPictures.push_back(jpegPath);
  return {true, pictureTool};
}

bool HeadlessPlatform::setClipboardText(const std::string& text) {
  clipboardText = text;
  return true;
}

}  // namespace engine
