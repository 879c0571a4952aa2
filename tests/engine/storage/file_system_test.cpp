/*
 * Checks file writes, bounded reads, listings, wildcards and path handling against real files, and
 * the choice of the application folder. Tests that touch the disk first make a FreshAppFolder, put
 * files into it and compare what FileSystem leaves there. Listing that folder with "*" after a
 * write also shows whether a temporary file stayed behind. Failures are real ones from the system,
 * brought about by a size limit, a folder in the way or a file of 3 GiB.
 */
#include "engine/storage/file_system.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "common/text_file.hpp"
#include "engine/storage/app_folder.hpp"
#include "io/fresh_app_folder.hpp"

namespace engine {
namespace {

using quorvel::testing::textOf;
using quorvel::testing::writeText;

// Overloads the imported textOf, which takes a path, for bytes already in memory.
std::string textOf(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The span only borrows the string's bytes, so the string must live as long as the span is used. A
// temporary passed within a call lasts until that whole statement ends.
std::span<const uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Lets writes past `limit` bytes of any file fail with EFBIG, the way a full disk fails a write
// midway, for as long as it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process. It has to be ignored before the limit drops, so that
    // the write returns an error instead.
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise the
    // soft one again without special rights.
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    // The limit goes up before the old signal handler returns, so no write meets the low limit
    // with the default action in force.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(FileSystem, AtomicWriteReplacesALongerFileWithExactlyTheNewBytes) {
  quorvel::testing::FreshAppFolder home;
  const std::string path = home.file("a.bin");
  // The old file is much longer than the new one: bytes written over it in place would leave 997
  // of the x characters behind.
  writeText(path, std::string(1000, 'x'));
  FileSystem::writeFileAtomically(path, bytesOf("new"));
  EXPECT_EQ(textOf(path), "new");
  EXPECT_EQ(FileSystem::listFiles(home.path, "*"), std::vector<std::string>{"a.bin"});
}

TEST(FileSystem, AWriteThatFailsMidwayLeavesThePreviousFileWholeAndNoTemporary) {
  quorvel::testing::FreshAppFolder home;
  const std::string path = home.file("coloring.jpg");
  const std::string old(5000, 'o');
  writeText(path, old);
  {
    // The limit lies below the 10000 new bytes, so the write starts and then fails. It holds for
    // the whole process, hence the block that ends it before the checks.
    FileSizeLimit limit(4096);
    EXPECT_THROW(FileSystem::writeFileAtomically(path, bytesOf(std::string(10000, 'n'))),
                 std::system_error);
  }
  EXPECT_EQ(textOf(path), old);
  EXPECT_EQ(FileSystem::listFiles(home.path, "*"), std::vector<std::string>{"coloring.jpg"});
}

TEST(FileSystem, AFailedRenameLeavesThePreviousFileWhole) {
  quorvel::testing::FreshAppFolder home;
  // A folder in the target's place cannot be renamed over.
  const std::string path = home.file("taken");
  // The folder has content, so that it can't be replaced like an empty one either.
  std::filesystem::create_directories(path + "/inside");
  EXPECT_THROW(FileSystem::writeFileAtomically(path, bytesOf("data")), std::system_error);
  EXPECT_TRUE(FileSystem::directoryExists(path + "/inside"));
  EXPECT_EQ(FileSystem::listFiles(home.path, "*"), std::vector<std::string>{});  // no temporary
}

TEST(FileSystem, ATemporaryNamePreparedAsALinkIsNeverWrittenThrough) {
  quorvel::testing::FreshAppFolder home;
  const std::string victim = home.file("victim.txt");
  writeText(victim, "not the game's");
  const std::string path = home.file("coloring.jpg");
  // A link at the name a fixed temporary file would have, and the target itself a link.
  std::filesystem::create_symlink(victim, path + ".tmp");
  std::filesystem::create_symlink(victim, home.file("linked.jpg"));
  // Had the write gone through the prepared .tmp link, victim.txt would now hold "page". The link
  // is still in the listing below, so the write used another name for its temporary.
  FileSystem::writeFileAtomically(path, bytesOf("page"));
  FileSystem::writeFileAtomically(home.file("linked.jpg"), bytesOf("other page"));
  EXPECT_EQ(textOf(victim), "not the game's");
  EXPECT_EQ(textOf(path), "page");
  EXPECT_FALSE(std::filesystem::is_symlink(home.file("linked.jpg")));  // replaced, not followed
  EXPECT_EQ(textOf(home.file("linked.jpg")), "other page");
  EXPECT_EQ(
      FileSystem::listFiles(home.path, "*"),
      (std::vector<std::string>{"coloring.jpg", "coloring.jpg.tmp", "linked.jpg", "victim.txt"}));
}

TEST(FileSystem, ReadsAreBoundedBeforeAnythingIsAllocated) {
  quorvel::testing::FreshAppFolder home;
  const std::string path = home.file("record.json");
  writeText(path, "0123456789");
  // The limit is inclusive: 10 bytes pass with a limit of 10 and are refused with 9.
  EXPECT_EQ(textOf(FileSystem::readFile(path, 10)), "0123456789");
  EXPECT_THROW(FileSystem::readFile(path, 9), std::system_error);
  struct Case {
    size_t maxBytes;
    std::string tail;
  };
  // A tail of 3 gives the last three bytes, 0 gives nothing, and a size beyond the file's gives
  // the whole file without an error.
  for (const Case& c :
       std::vector<Case>{{0, ""}, {3, "789"}, {10, "0123456789"}, {99, "0123456789"}}) {
    EXPECT_EQ(textOf(FileSystem::readFileTail(path, c.maxBytes)), c.tail) << c.maxBytes;
  }

  // A sparse file that claims 3 GiB: refused whole at once, its end read alone.
  const std::string sparse = home.file("coloring_sparse.jpg");
  writeText(sparse, "");
  // Shifts a 64-bit value, as 3 GiB does not fit into a 32-bit int.
  std::filesystem::resize_file(sparse, uint64_t(3) << 30);
  {
    std::fstream end(sparse, std::ios::in | std::ios::out | std::ios::binary);
    // Writes over the last three bytes, so the file keeps its size.
    end.seekp(-3, std::ios::end);
    end << "end";
  }
  // Caught by hand rather than with EXPECT_THROW, because the error code matters: the refusal must
  // be for size.
  try {
    FileSystem::readFile(sparse);
    ADD_FAILURE() << "a 3 GiB file was read";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code(), std::errc::file_too_large);
  }
  // The length is passed because the text starts with zero bytes, which would otherwise end it at
  // once. Two bytes come from the hole, three from "end".
  EXPECT_EQ(textOf(FileSystem::readFileTail(sparse, 5)), std::string("\0\0end", 5));
}

TEST(FileSystem, ListsMatchingFilesSortedWithoutFolders) {
  quorvel::testing::FreshAppFolder home;
  for (const char* name : {"b.jpg", "a.jpg", "c.png", "d.jpg.tmp"}) writeText(home.file(name), "x");
  // The folder's name matches the pattern, so only its being a folder keeps it out. The name
  // d.jpg.tmp shows that a pattern must match up to the end.
  std::filesystem::create_directories(home.file("folder.jpg"));
  EXPECT_EQ(FileSystem::listFiles(home.path, "*.jpg"),
            (std::vector<std::string>{"a.jpg", "b.jpg"}));
  EXPECT_THROW(FileSystem::listFiles(home.file("missing"), "*"), std::filesystem::filesystem_error);
}

TEST(FileSystem, MatchesWildcards) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // A star may stand for nothing, as in ".jpg", while a question mark takes exactly one character.
  // "acb" fails since no c follows the b. Square brackets are plain characters here, unlike in a
  // shell pattern.
  for (const Case& c : std::vector<Case>{{"coloring_1.jpg", "*.jpg", true},
                                         {"coloring_1.jpeg", "*.jpg", false},
                                         {".jpg", "*.jpg", true},
                                         {"a.jpg", "?.jpg", true},
                                         {"ab.jpg", "?.jpg", false},
                                         {"abc", "a*b*c", true},
                                         {"aXbYc", "a*b*c", true},
                                         {"acb", "a*b*c", false},
                                         {"", "*", true},
                                         {"x[1].jpg", "x[1].*", true}})
    EXPECT_EQ(FileSystem::matchesWildcard(c.name, c.pattern), c.match)
        << c.name << " ~ " << c.pattern;
}

TEST(FileSystem, PathOperations) {
  EXPECT_EQ(FileSystem::combine("/a", "b"), "/a/b");
  EXPECT_EQ(FileSystem::combine("/a/", "b"), "/a/b");
  // A rooted second part replaces the first instead of being joined to it.
  EXPECT_EQ(FileSystem::combine("/a", "/b"), "/b");
  EXPECT_EQ(FileSystem::combine("/a", ""), "/a");
  EXPECT_EQ(FileSystem::combine("", "b"), "b");
  EXPECT_EQ(FileSystem::fullPath("/a/./b/../c/"), "/a/c");
  EXPECT_EQ(FileSystem::fullPath("/"), "/");
  EXPECT_EQ(FileSystem::parentOf("/a/b.jpg"), "/a");
  EXPECT_EQ(FileSystem::parentOf("/a"), "/");
  // The dot in the folder's name does not count; only the last part of the path is searched. A dot
  // at the very end gives no extension.
  EXPECT_EQ(FileSystem::extensionOf("/a.d/b.jpg"), ".jpg");
  EXPECT_EQ(FileSystem::extensionOf("/a.d/b"), "");
  EXPECT_EQ(FileSystem::extensionOf("b."), "");
  EXPECT_TRUE(FileSystem::isRooted("/x"));
  EXPECT_FALSE(FileSystem::isRooted("x/y"));
}

TEST(AppFolder, ComesFromQuorvelHomeThenXdgDataHomeThenHome) {
  quorvel::testing::FreshAppFolder home;
  EXPECT_EQ(AppFolder::path(), home.path);

  // Copied into a string, since the pointer from getenv may not survive the setenv below.
  const std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  // With this variable gone the next source applies. QUORVEL_HOME is used as it is, while the
  // other two get a quorvel folder below them.
  unsetenv("QUORVEL_HOME");
  setenv("XDG_DATA_HOME", home.file("xdg").c_str(), 1);
  EXPECT_EQ(AppFolder::path(), home.file("xdg/quorvel"));
  EXPECT_TRUE(FileSystem::directoryExists(home.file("xdg/quorvel")));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", home.file("user").c_str(), 1);
  EXPECT_EQ(AppFolder::path(), home.file("user/.local/share/quorvel"));
  // The environment belongs to the process, so later tests would otherwise see the changed HOME.
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace engine
