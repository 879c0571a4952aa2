/*
 * Runs Storage against a fresh app folder: creating folders, saving, loading, listing and deleting
 * files, and writing pictures. The tests call init first, because it sets the root that relative
 * names are resolved against. Failures come back as empty results, false or a plain path together
 * with a log line, not as exceptions, so many tests check the log as well as the disk. Tests that
 * look for particular lines from a later call clear the log before it.
 */
#include "io/storage.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/picture_codec.hpp"
#include "engine/storage/stored_settings.hpp"
#include "io_fixture.hpp"

namespace tavo::base::io {
namespace {

using quorvel::testing::IoTest;

class StorageTest : public IoTest {
 protected:
  // Each test starts with the preview and save folders made and relative names leading to the app
  // folder.
  void SetUp() override { storage().init({"preview"}, {"save"}); }
};

TEST_F(StorageTest, InitSetsBothRootsToTheAppFolderAndCreatesTheFolders) {
  EXPECT_EQ(storage().getPathAppCash(), home.path);
  EXPECT_EQ(storage().getPathAppFiles(), home.path);
  EXPECT_EQ(storage().getPathAppFilesSeparator(), home.path + "/");
  EXPECT_TRUE(std::filesystem::is_directory(home.file("preview")));
  EXPECT_TRUE(std::filesystem::is_directory(home.file("save")));

  // Drops the lines of the first init, so that what is found below comes from the repeated call.
  // Folders that exist already are just logged, which makes it fine to call init again.
  log.lines.clear();
  storage().init({"preview"}, {"save"});
  EXPECT_TRUE(log.contains("Storage Folder exist: " + home.file("preview")));
  EXPECT_TRUE(log.contains("Storage Folder exist: " + home.file("save")));
}

TEST_F(StorageTest, AFolderThatCannotBeMadeIsLoggedAndTheNextIsTried) {
  // A plain file has the name of the parent folder, so blocked/inner cannot be created.
  writeText(home.file("blocked"), "a file in the way");
  log.lines.clear();
  storage().init({"blocked/inner", "second"}, {});
  // One failure leaves two lines, one with the full path and one with the name as it was passed to
  // init.
  EXPECT_TRUE(log.contains("Storage Create folder " + home.file("blocked/inner") + " failed"));
  EXPECT_TRUE(log.contains("Storage Create folder blocked/inner failed"));
  EXPECT_TRUE(std::filesystem::is_directory(home.file("second")));
  EXPECT_FALSE(storage().createFolder(home.file("blocked"), "x"));
}

TEST_F(StorageTest, RelativeAbsoluteAndFileSchemeNamesReachTheSameFile) {
  const std::string expected = home.file("save/a.json");
  EXPECT_EQ(storage().saveString("one", "save/a.json"), expected);
  EXPECT_EQ(storage().saveString("two", expected), expected);
  EXPECT_EQ(storage().saveString("three", "file:" + expected), expected);
  // The "." part is removed, so the returned path is the same as for the other spellings.
  EXPECT_EQ(storage().saveString("four", "file:save/./a.json"), expected);
  EXPECT_EQ(readText(expected), "four");
  for (const std::string& name : {std::string("save/a.json"), expected, "file:" + expected})
    EXPECT_EQ(storage().loadString(name), "four") << name;
  EXPECT_EQ(storage().loadData("save/a.json"), (std::vector<uint8_t>{'f', 'o', 'u', 'r'}));
}

TEST_F(StorageTest, SavingAnEmptyArrayWritesNothingLogsAndStillGivesThePath) {
  writeText(home.file("keep.bin"), "old");
  // The path comes back even though nothing was written, so a caller cannot take it as proof that
  // the file was saved.
  EXPECT_EQ(storage().saveData({}, "keep.bin"), home.file("keep.bin"));
  EXPECT_EQ(storage().saveData({}, "new.bin"), home.file("new.bin"));
  EXPECT_EQ(readText(home.file("keep.bin")), "old");
  EXPECT_FALSE(std::filesystem::exists(home.file("new.bin")));
  EXPECT_TRUE(log.contains("Storage Save data to file " + home.file("new.bin") + " failed."));
  EXPECT_TRUE(log.contains("data is empty"));
}

TEST_F(StorageTest, SavingOverALongerFileLeavesExactlyTheNewBytes) {
  // The old file is far longer than the new text, so any bytes left over from it would show in the
  // comparison.
  writeText(home.file("save/c.jpg"), std::string(4096, 'x'));
  storage().saveString("short", "save/c.jpg");
  EXPECT_EQ(readText(home.file("save/c.jpg")), "short");
  // Finding a single file shows that saving leaves no temporary file beside it.
  EXPECT_EQ(storage().GetFilesFromPath(home.file("save"), "*").size(), 1u);
}

TEST_F(StorageTest, AWriteInterruptedBeforeTheRenameKeepsTheOldFile) {
  const std::string old(6000, 'o');
  writeText(home.file("save/c.jpg"), old);
  std::string result;
  {
    // Writes past 4 KiB fail as on a full disk.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // The default action of SIGXFSZ ends the process. When it is ignored, a write past the limit
    // simply fails and saveString can handle the error.
    auto handler = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved;
    // Only the soft limit is lowered; it can be raised again afterwards because the hard limit
    // stays as it was.
    lowered.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &lowered);
    result = storage().saveString(std::string(9000, 'n'), "save/c.jpg");
    // The limit holds for the whole process, so it is lifted before the checks, which may write
    // files or output of their own.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, handler);
  }
  EXPECT_EQ(result, home.file("save/c.jpg"));
  // The old 6000 bytes are complete: the new text did not touch the file itself before it was
  // fully written.
  EXPECT_EQ(readText(home.file("save/c.jpg")), old);
  EXPECT_TRUE(log.contains("Storage Save data to file " + home.file("save/c.jpg") + " failed."));
  // The unfinished copy has been removed too.
  EXPECT_EQ(storage().GetFilesFromPath(home.file("save"), "*").size(), 1u);
}

TEST_F(StorageTest, LoadingAMissingFileLogsAndGivesNothing) {
  // An empty result looks the same for a missing file as for an empty one; the log line is what
  // tells them apart.
  EXPECT_TRUE(storage().loadData("save/missing.jpg").empty());
  EXPECT_EQ(storage().loadString("save/missing.jpg"), "");
  EXPECT_TRUE(
      log.contains("Storage Load data from file " + home.file("save/missing.jpg") + " failed."));
  EXPECT_TRUE(log.contains("File " + home.file("save/missing.jpg") + " not exist"));
}

TEST_F(StorageTest, DeletesFilesAndTellsWhetherTheyAreGone) {
  writeText(home.file("save/d.jpg"), "x");
  EXPECT_FALSE(storage().DelFile(""));
  EXPECT_TRUE(storage().DelFile("save/d.jpg"));
  EXPECT_FALSE(std::filesystem::exists(home.file("save/d.jpg")));
  // A file that never existed counts as gone, so the answer is true. An empty name is refused.
  EXPECT_TRUE(storage().DelFile(home.file("save/never.jpg")));
  // A folder is not a file to delete: refused, logged, false.
  std::filesystem::create_directories(home.file("save/folder.jpg/x"));
  EXPECT_FALSE(storage().DelFile("save/folder.jpg"));
  EXPECT_TRUE(log.contains("Storage Delete file " + home.file("save/folder.jpg") + " failed."));
}

TEST_F(StorageTest, ListsTheFolderOfAFolderPathOrOfAFilePath) {
  // Created out of order, while the expected list is sorted by name and leaves out notes.txt.
  for (const char* name : {"b.jpg", "a.jpg", "notes.txt"})
    writeText(home.file("save/") + name, "x");
  const std::vector<JFile> expected{JFile(home.file("save/a.jpg")), JFile(home.file("save/b.jpg"))};
  EXPECT_EQ(storage().GetFilesFromPath(home.file("save"), "*.jpg"), expected);
  // Given the path of a file, the listing covers the folder that holds it. The file itself need
  // not match the pattern.
  EXPECT_EQ(storage().GetFilesFromPath(home.file("save/notes.txt"), "*.jpg"), expected);

  log.lines.clear();
  EXPECT_TRUE(storage().GetFilesFromPath(home.file("absent"), "*.jpg").empty());
  ASSERT_FALSE(log.lines.empty());
  // A folder that is not there gives an empty list and a warning as the first log line, and
  // nothing is thrown to the caller.
  EXPECT_EQ(log.lines[0].severity, engine::LogSeverity::Warning);
  EXPECT_EQ(log.lines[0].text.rfind("EXCEPTION: ", 0), 0u);
}

TEST_F(StorageTest, JFileAnswersFromThePathAndTheDisk) {
  writeText(home.file("save/a.jpg"), "x");
  JFile file(home.file("save/a.jpg"));
  EXPECT_FALSE(file.IsDirectory());
  EXPECT_TRUE(JFile(home.file("save")).IsDirectory());
  EXPECT_EQ(file.GetParentFile().GetPath(), home.file("save"));
  EXPECT_EQ(file.ToString(), home.file("save/a.jpg"));

  struct stat info {};
  ASSERT_EQ(stat(file.GetPath().c_str(), &info), 0);
  std::tm local{};
  localtime_r(&info.st_mtim.tv_sec, &local);
  // LastModified counts milliseconds of local time, so the offset from UTC in force at the file's
  // date is added before scaling. At one hour east of UTC the result is 3600000 higher than the
  // UTC value. The nanoseconds are cut down to whole milliseconds.
  int64_t expected =
      (int64_t(info.st_mtim.tv_sec) + local.tm_gmtoff) * 1000 + info.st_mtim.tv_nsec / 1000000;
  EXPECT_EQ(file.LastModified(), expected);
  // A missing file is told by a negative value, so callers have to check the sign before using it
  // as a time.
  EXPECT_LT(JFile(home.file("save/none.jpg")).LastModified(), 0);
}

TEST_F(StorageTest, SavesAPictureAsAJpegNamedWithItsExtension) {
  engine::Image image;
  image.width = 4;
  image.height = 2;
  image.rgba.assign(4 * 2 * 4, 200);
  // The .jpg ending is added only where the name lacks it.
  EXPECT_EQ(storage().SaveImage(image, "save/shared"), home.file("save/shared.jpg"));
  EXPECT_EQ(storage().SaveImage(image, "save/kept.jpg"), home.file("save/kept.jpg"));
  engine::DecodedPicture back = engine::PictureCodec::decode(storage().loadData("save/shared.jpg"));
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.image.width, 4);

  // A picture without pixels is not written, yet the path it would have had is still returned.
  EXPECT_EQ(storage().SaveImage(engine::Image{}, "save/empty"), home.file("save/empty.jpg"));
  EXPECT_FALSE(std::filesystem::exists(home.file("save/empty.jpg")));
}

TEST_F(StorageTest, ForceUpdateWritesTheStoredSettingToTheDisk) {
  storage().forceUpdae();
  // Makes the next reads come from the disk. If the key had not been written, getString would
  // answer "absent".
  engine::StoredSettings::resetInstance();
  EXPECT_TRUE(engine::StoredSettings::Get().hasKey("forceSave"));
  EXPECT_EQ(engine::StoredSettings::Get().getString("forceSave", "absent"), "");
}

// Concat is static and works on the text alone, so no fixture is needed. A part starting with "/"
// discards everything before it: "/home/q", "/data", "x" gives "/data/x". Empty parts are skipped,
// and a slash already at the end is not doubled.
TEST(StorageConcat, JoinsPartsAndARootedPartReplacesWhatCameBefore) {
  EXPECT_EQ(Storage::Concat({"/home/q", "save", "coloring_1.jpg"}), "/home/q/save/coloring_1.jpg");
  EXPECT_EQ(Storage::Concat({"/home/q/", "save"}), "/home/q/save");
  EXPECT_EQ(Storage::Concat({"/home/q", "/data", "x"}), "/data/x");
  EXPECT_EQ(Storage::Concat({"a", "", "b"}), "a/b");
}

}  // namespace
}  // namespace tavo::base::io
