// The three access points with their warning defaults, and the Android implementations driving
// the platform through a recording bridge.
#include "support/swap/swap.hpp"

#include <gtest/gtest.h>

#include "recording_bridge.hpp"
#include "support/swap/swap_droid.hpp"
#include "swap_fixture.hpp"

namespace {

namespace swap = tavo::base::io::swap;
using quorvel::testing::RecordingBridge;

// Checks the three access points first with their defaults, which log a warning and write no file,
// then with an implementation set by the test. The Android implementations run against a bridge
// that records calls as text, so a whole conversation with the platform can be compared line by
// line. In those lines an object result gets the next number, "#2", "#3" and so on, and later
// calls name it by that number; "#1" is the object whose package name, content resolver and
// activity start are asked for. Recorded stands in for an implementation and keeps just the titles
// it is given.
class Recorded : public swap::ISwap {
 public:
  void Write(const std::string& title, const std::string&, const std::string&, const engine::Texture2D&) override {
    titles.push_back(title);
  }
  std::vector<std::string> titles;
};

class SwapAccessTest : public quorvel::testing::SwapTest {
 protected:
  void write(swap::ISwap& to) { to.Write("title", "text", "coloring", tex); }
  engine::Texture2D tex = picture(200);
};

TEST_F(SwapAccessTest, DefaultsOnlyWarnUntilAnImplementationIsSet) {
  write(swap::Share::Get());
  write(swap::Download::Get());
  write(swap::Clipboard::Get());
  EXPECT_TRUE(log.contains("Share Not implemented default method."));
  EXPECT_TRUE(log.contains("Download Not implemented default method."));
  EXPECT_TRUE(log.contains("Clipboard Not implemented default method."));
  EXPECT_EQ(log.lines.front().severity, engine::LogSeverity::Warning);
  // The defaults must leave the app folder without any file.
  EXPECT_TRUE(engine::FileSystem::listFiles(home.path, "*").empty());

  // The test keeps its own share of the object, so the titles stay readable whatever the access
  // point does with its copy.
  auto recorded = std::make_shared<Recorded>();
  swap::Share::Set(recorded);
  write(swap::Share::Get());
  write(swap::Download::Get());  // the other kinds keep theirs
  // Two writes were made but one title arrived: the Download write did not reach the Share
  // implementation.
  EXPECT_EQ(recorded->titles.size(), 1u);
  // Setting null brings the default back; the cast succeeds because the default is itself a
  // swap::Share.
  swap::Share::Set(nullptr);
  EXPECT_NE(dynamic_cast<swap::Share*>(&swap::Share::Get()), nullptr);

  quorvel::testing::EngineDriver fresh;  // a new engine starts with the defaults
  EXPECT_NE(dynamic_cast<swap::Download*>(&swap::Download::Get()), nullptr);
}

class SwapDroidTest : public SwapAccessTest {
 protected:
  SwapDroidTest() {
    auto made = std::make_unique<RecordingBridge>();
    // The raw pointer is taken before the bridge is moved into install, and serves afterwards to
    // read the recorded calls.
    bridge = made.get();
    // The answer is a string, not an object, so this call uses up no number: in the share test the
    // File made right after it is "#2".
    bridge->answers["#1.getPackageName"] = std::string("org.tavo.game.coloring.quorvel");
    engine::android::AndroidBridge::install(engine(), std::move(made));
  }
  std::string file(const std::string& name) { return home.file(name); }
  RecordingBridge* bridge = nullptr;
};

TEST_F(SwapDroidTest, ShareSavesThePictureAndOpensTheShareSheetWithIt) {
  swap::ShareDroid::Get()->Write("Share your colouring", "Try it: https://store", "coloring", tex);
  const std::string path = file("coloring.jpg");
  EXPECT_NEAR(redOf(path), 200, 2);
  EXPECT_TRUE(log.contains("ShareDroid Filename: " + path));
  // The full list is compared, so an extra, missing or reordered call fails the test. The content
  // address "#3" goes into the intent "#4", and the chooser "#11" wraps that intent before it is
  // started.
  const std::vector<std::string> expected = {
      "#1.getPackageName() -> \"org.tavo.game.coloring.quorvel\"",
      "new java.io.File(\"" + path + "\") -> #2",
      "androidx.core.content.FileProvider.getUriForFile(#1, \"org.tavo.game.coloring.quorvel\", #2) -> #3",
      "new android.content.Intent() -> #4",
      "#4.setAction(\"android.content.Intent.ACTION_SEND\") -> #5",
      "#4.putExtra(\"android.content.Intent.EXTRA_TITLE\", \"Share your colouring\") -> #6",
      "#4.putExtra(\"android.content.Intent.EXTRA_TEXT\", \"Try it: https://store\") -> #7",
      "#4.putExtra(\"android.content.Intent.EXTRA_STREAM\", #3) -> #8",
      "#4.setType(\"image/*\") -> #9",
      "#4.addFlags(\"android.content.Intent.FLAG_GRANT_READ_URI_PERMISSION\") -> #10",
      "android.content.Intent.createChooser(#4, \"Share your colouring\") -> #11",
      "#1.startActivity(#11) -> #12",
  };
  EXPECT_EQ(bridge->calls, expected);

  // A second share writes the same file again, with the newer picture.
  swap::ShareDroid::Get()->Write("Share your colouring", "", "coloring", picture(40));
  EXPECT_NEAR(redOf(path), 40, 2);
}

TEST_F(SwapDroidTest, SaveToTheGalleryInsertsThePictureAndWritesNoFile) {
  swap::DownloadDroid::Get()->Write("Picture saved to the gallery", "", "coloring", tex);
  // The picture goes to the gallery as bytes in memory, so nothing may appear in the app folder.
  EXPECT_TRUE(engine::FileSystem::listFiles(home.path, "*").empty());
  // The checks below index up to calls[4], so a shorter list must stop the test here.
  ASSERT_EQ(bridge->calls.size(), 5u);
  // rfind with position 0 is a starts-with test. The byte count after "bytes[" depends on the JPEG
  // encoder, so only the text around it is checked.
  EXPECT_EQ(bridge->calls[0].rfind("android.graphics.BitmapFactory.decodeByteArray(bytes[", 0), 0u);
  EXPECT_NE(bridge->calls[0].find("], 0, "), std::string::npos);
  EXPECT_EQ(bridge->calls[1], "#1.getContentResolver() -> #3");
  EXPECT_EQ(bridge->calls[2],
            "android.provider.MediaStore$Images$Media.insertImage(#3, #2, \"coloring\", \"Picture saved to the gallery\") -> #4");
  EXPECT_EQ(bridge->calls[3],
            "android.widget.Toast.makeText(#1, \"Picture saved to the gallery\", \"android.widget.Toast.LENGTH_SHORT\") -> #5");
  EXPECT_EQ(bridge->calls[4], "#5.show() -> #6");
}

TEST_F(SwapDroidTest, ClipboardHoldsThePicturesAddressThenTheText) {
  swap::ClipboardDroid::Get()->Write("Picture copied", "Try it", "coloring.jpg", tex);
  EXPECT_NEAR(redOf(file("coloring.jpg")), 200, 2);  // a name with ".jpg" is used as it is
  EXPECT_FALSE(engine::FileSystem::fileExists(file("coloring.jpg.jpg")));
  // The first three calls (package name, File, content address) are skipped; they leave the
  // address in "#3", and the list goes on with "#4".
  const std::vector<std::string> tail(bridge->calls.begin() + 3, bridge->calls.end());
  // The text item is added to the clip "#6" before the clip is set, so both the address and the
  // text reach the clipboard.
  const std::vector<std::string> expected = {
      "#1.getSystemService(\"android.content.Context.CLIPBOARD_SERVICE\") -> #4",
      "#1.getContentResolver() -> #5",
      "android.content.ClipData.newUri(#5, \"coloring.jpg\", #3) -> #6",
      "new android.content.ClipData$Item(\"Try it\") -> #7",
      "#6.addItem(#7) -> #8",
      "#4.setPrimaryClip(#6) -> #9",
      "android.widget.Toast.makeText(#1, \"Picture copied\", \"android.widget.Toast.LENGTH_SHORT\") -> #10",
      "#10.show() -> #11",
  };
  EXPECT_EQ(tail, expected);
}

// Uses the base fixture on purpose: SwapDroidTest would install a bridge, and the call would then
// succeed.
TEST_F(SwapAccessTest, WithoutTheAndroidRuntimeTheCallFailsWithAReason) {
  try {
    swap::ShareDroid::Get()->Write("t", "", "coloring", tex);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "no Android runtime: the Android bridge is not installed");
  }
}

}  // namespace
