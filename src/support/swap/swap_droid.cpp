/*
 * Hands a texture to Android in three ways, calling Java classes by name through the engine's
 * bridge. Each Write asks for the bridge first, so that without one it throws before a file is
 * written or a Java object is made. It then builds its Java objects one after another, each result
 * feeding a later call. Sharing and copying go through a saved file and a content address for it,
 * while the gallery route keeps the JPEG in memory.
 */
#include "support/swap/swap_droid.hpp"

#include <stdexcept>

#include "engine/android/android_bridge.hpp"
#include "engine/picture_codec.hpp"
#include "engine/runtime/engine.hpp"
#include "io/storage.hpp"
#include "support/loger.hpp"

namespace tavo::base::io::swap {

namespace {

using engine::android::AndroidBridge;
using engine::android::JavaValue;

constexpr const char* kIntent = "android.content.Intent";

// The bridge and the current activity, and the calls the three share.
class Android {
 public:
  // The activity is read afresh for each Write, because Android may replace it, on a rotation for
  // instance, while the process lives on.
  explicit Android(AndroidBridge& bridge)
      : bridge(bridge), activity(bridge.getStatic(AndroidBridge::kPlayerClass, "currentActivity")) {}

  // The running engine's bridge; the error names what is missing.
  static AndroidBridge& bridgeOrThrow() {
    // No current engine and an engine without a bridge end in the same exception, so callers can
    // use the returned reference unchecked.
    engine::Engine* engine = engine::Engine::current();
    AndroidBridge* bridge = engine ? AndroidBridge::of(*engine) : nullptr;
    if (!bridge) throw std::runtime_error("no Android runtime: the Android bridge is not installed");
    return *bridge;
  }

  // The file's content address from the app's file provider, whose authority is the package.
  JavaValue contentUri(const std::string& path) {
    // The authority must equal the one the manifest declares for the provider, and the file must
    // lie under one of the provider's configured paths, or getUriForFile throws.
    return bridge.callStatic("androidx.core.content.FileProvider", "getUriForFile",
                             {activity, bridge.call(activity, "getPackageName", {}),
                              bridge.newObject("java.io.File", {path})});
  }

  void toast(const std::string& text) {
    const JavaValue toast = bridge.callStatic(
        "android.widget.Toast", "makeText",
        {activity, text, bridge.getStatic("android.widget.Toast", "LENGTH_SHORT")});
    // makeText only builds the toast; nothing appears before this call.
    bridge.call(toast, "show", {});
  }

  AndroidBridge& bridge;
  JavaValue activity;
};

}  // namespace

// The local static is built on the first call, which C++ makes thread-safe, and later calls share
// it.
std::shared_ptr<ShareDroid> ShareDroid::Get() {
  static const auto instance = std::make_shared<ShareDroid>();
  return instance;
}

std::shared_ptr<DownloadDroid> DownloadDroid::Get() {
  static const auto instance = std::make_shared<DownloadDroid>();
  return instance;
}

std::shared_ptr<ClipboardDroid> ClipboardDroid::Get() {
  static const auto instance = std::make_shared<ClipboardDroid>();
  return instance;
}

void ShareDroid::Write(const std::string& title, const std::string& text, const std::string& name,
                       const engine::Texture2D& texture2d) {
  AndroidBridge& bridge = Android::bridgeOrThrow();
  // The file has to exist before its address goes out, since the receiving app opens it by itself.
  const std::string path = Storage::Get().SaveImage(texture2d.pixels(), name);
  log::Loger::get().d("ShareDroid", "Filename: " + path);
  Android android(bridge);
  const JavaValue uri = android.contentUri(path);
  const JavaValue intent = bridge.newObject(kIntent, {});
  bridge.call(intent, "setAction", {bridge.getStatic(kIntent, "ACTION_SEND")});
  bridge.call(intent, "putExtra", {bridge.getStatic(kIntent, "EXTRA_TITLE"), title});
  bridge.call(intent, "putExtra", {bridge.getStatic(kIntent, "EXTRA_TEXT"), text});
  bridge.call(intent, "putExtra", {bridge.getStatic(kIntent, "EXTRA_STREAM"), uri});
  bridge.call(intent, "setType", {std::string("image/*")});
  // The receiver has no right of its own to the provider's address; this flag lends it read
  // access.
  bridge.call(intent, "addFlags", {bridge.getStatic(kIntent, "FLAG_GRANT_READ_URI_PERMISSION")});
  const JavaValue chooser = bridge.callStatic(kIntent, "createChooser", {intent, title});
  bridge.call(android.activity, "startActivity", {chooser});
}

void DownloadDroid::Write(const std::string& title, const std::string&, const std::string& name,
                          const engine::Texture2D& texture2d) {
  AndroidBridge& bridge = Android::bridgeOrThrow();
  Android android(bridge);
  engine::EncodedPicture jpeg = engine::PictureCodec::encodeJpeg(texture2d.pixels(), 100);
  if (!jpeg.ok()) throw std::runtime_error("the picture cannot be encoded: " + jpeg.error);
  // The size must be read here: the argument list below moves the bytes out of the vector.
  const auto length = int32_t(jpeg.bytes.size());
  const JavaValue bitmap = bridge.callStatic("android.graphics.BitmapFactory", "decodeByteArray",
                                             {std::move(jpeg.bytes), int32_t(0), length});
  // insertImage takes a title and then a description, so the name becomes the picture's title and
  // the title its description.
  bridge.callStatic("android.provider.MediaStore$Images$Media", "insertImage",
                    {bridge.call(android.activity, "getContentResolver", {}), bitmap, name, title});
  android.toast(title);
}

void ClipboardDroid::Write(const std::string& title, const std::string& text,
                           const std::string& name, const engine::Texture2D& texture2d) {
  AndroidBridge& bridge = Android::bridgeOrThrow();
  const std::string path = Storage::Get().SaveImage(texture2d.pixels(), name);
  Android android(bridge);
  const JavaValue uri = android.contentUri(path);
  const JavaValue clipboard = bridge.call(
      android.activity, "getSystemService",
      {bridge.getStatic("android.content.Context", "CLIPBOARD_SERVICE")});
  // newUri asks the resolver for the type behind the address, which lets a pasting app see that it
  // is a picture.
  const JavaValue clip = bridge.callStatic(
      "android.content.ClipData", "newUri",
      {bridge.call(android.activity, "getContentResolver", {}), name, uri});
  // One clip carries both: the address is its first item and the text its second.
  bridge.call(clip, "addItem", {bridge.newObject("android.content.ClipData$Item", {text})});
  bridge.call(clipboard, "setPrimaryClip", {clip});
  android.toast(title);
}

}  // namespace tavo::base::io::swap
