// The desktop's save, share and copy: a picture of its own in the Pictures folder, the folder
// opened, the picture or its path on the clipboard, and a toast that says which.
#include "support/swap/swap_desktop.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <fstream>

#include "swap_fixture.hpp"
#include "ui/toast.hpp"

namespace {

namespace swap = tavo::base::io::swap;
using tavo::base::component::Toast;

// Drives the desktop save, share and copy against a recording platform and compares the files,
// opened addresses, clipboard and toast they leave behind. The constructor pins the time zone and
// points the platform's pictures folder into the fresh app folder, so file names and paths can be
// written out in full. Pictures are told apart by their red value, read back from the saved JPEG
// with a tolerance of 2 because JPEG is lossy.
class SwapDesktopTest : public quorvel::testing::SwapTest {
 protected:
  SwapDesktopTest() {
    // Names carry the local time: UTC here, so they are the same on every machine.
    const char* zone = std::getenv("TZ");
    // The old zone is copied into a string because setenv may invalidate the pointer getenv
    // returned.
    savedZone = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    driver.platform().pictures = home.file("My Pictures");
  }
  ~SwapDesktopTest() override {
    if (savedZone.empty()) unsetenv("TZ");
    else setenv("TZ", savedZone.c_str(), 1);
    // The C library keeps the zone it last read, so it has to read the restored value again before
    // other tests format local times.
    tzset();
  }
  std::string toast() {
    const Toast* shown = engine().findComponent<Toast>(true);
    return shown && shown->showing() ? shown->text() : "";
  }
  std::string picture(const std::string& name) { return home.file("My Pictures/" + name); }

  std::string savedZone;
  // Qualified because the picture(name) above hides the base class's picture(red).
  engine::Texture2D tex = SwapTest::picture(180);
};

TEST_F(SwapDesktopTest, SaveWritesAPictureOfItsOwnIntoThePicturesFolder) {
  std::ofstream(home.file("mine.jpg")) << "";
  engine::FileSystem::createDirectory(home.file("My Pictures"));
  // Takes the name the second save would try next, so that save has to go on to "_3".
  std::ofstream(picture("coloring_2026-01-01_00-00-00_2.jpg")) << "the player's own";

  swap::DownloadDesktop save;
  save.Write("Picture saved to the gallery", "", "coloring", tex);
  save.Write("Picture saved to the gallery", "", "coloring", tex);  // the same second
  EXPECT_NEAR(redOf(picture("coloring_2026-01-01_00-00-00.jpg")), 180, 2);
  EXPECT_NEAR(redOf(picture("coloring_2026-01-01_00-00-00_3.jpg")), 180, 2);
  // "the player's own" is 16 bytes long, so an unchanged size shows the file was not overwritten.
  EXPECT_EQ(engine::FileSystem::readFile(picture("coloring_2026-01-01_00-00-00_2.jpg")).size(), 16u);  // kept
  EXPECT_EQ(toast(), "Picture saved to " + picture("coloring_2026-01-01_00-00-00_3.jpg"));
}

TEST_F(SwapDesktopTest, AFolderThatCannotBeWrittenIsSaidSoAndLogged) {
  std::ofstream(home.file("My Pictures")) << "a file where the folder should be";
  swap::DownloadDesktop().Write("t", "", "coloring", tex);
  EXPECT_EQ(toast(), "Couldn't save the picture to " + home.file("My Pictures"));
  EXPECT_TRUE(log.contains("Swap Cannot save the picture into \"" + home.file("My Pictures") + "\""));
  // A share whose save fails must not open the folder either.
  swap::ShareDesktop().Write("t", "", "coloring", tex);
  EXPECT_TRUE(driver.platform().openedUrls.empty());
}

TEST_F(SwapDesktopTest, ShareSavesThePictureAndOpensItsFolder) {
  swap::ShareDesktop().Write("Share your colouring", "", "coloring", tex);
  const std::string path = picture("coloring_2026-01-01_00-00-00.jpg");
  EXPECT_NEAR(redOf(path), 180, 2);
  ASSERT_EQ(driver.platform().openedUrls.size(), 1u);
  EXPECT_EQ(driver.platform().openedUrls[0], swap::fileAddress(home.file("My Pictures")));
  EXPECT_EQ(toast(), "Picture saved to " + path + ". Opening the folder…");
  // Slashes stay, while the space, the parentheses and the two UTF-8 bytes of "ü" (C3 BC) are
  // percent-encoded.
  EXPECT_EQ(swap::fileAddress("/home/a b/Pictures (2)/ü"), "file:///home/a%20b/Pictures%20%282%29/%C3%BC");
}

TEST_F(SwapDesktopTest, CopyPutsThePictureOnTheClipboardOrElseItsPath) {
  const std::string file = home.file("coloring.jpg");
  driver.platform().pictureTool = "xclip";
  swap::ClipboardDesktop().Write("Picture copied to the clipboard", "", "coloring", tex);
  EXPECT_EQ(driver.platform().clipboardPictures, std::vector<std::string>{file});
  EXPECT_NEAR(redOf(file), 180, 2);
  EXPECT_EQ(toast(), "Picture copied to the clipboard");

  driver.platform().pictureTool.clear();  // a desktop without a clipboard tool for pictures
  // Red 20 instead of 180 proves that the second copy rewrote the same file.
  swap::ClipboardDesktop().Write("Picture copied to the clipboard", "", "coloring", SwapTest::picture(20));
  EXPECT_EQ(driver.platform().clipboardText, file);
  EXPECT_NEAR(redOf(file), 20, 2);
  EXPECT_EQ(toast(), "Picture saved as " + file + "; its path is on the clipboard");
}

}  // namespace
