/*
 * Tries file writing, file reading and the preferences against failing steps, odd kinds of file
 * and damaged content. FileFaults makes chosen steps fail for as long as it lives, so its scope
 * decides which calls are hit. Errors that are logged and not thrown are collected with
 * TakeErrors.
 */
#include "engine/io/files.h"

#include <filesystem>

#include "engine/io/preferences.h"
#include "support/engine_test.h"
#include "support/fifo_watch.h"

namespace hm {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using FilesTest = EngineTest;

TEST_F(FilesTest, WhicheverStepFailsTheTargetAndItsBackupAreWhole) {
  const std::string target = m_folder / "state/save";
  const WriteOptions options{.staging = target + ".new", .backup = target + ".bak"};
  // Fails the first step, then the second and so on, until a round meets no failure. Each round
  // starts with "old" in place and "oldest" as its backup. The faults end with their round, so the
  // two set-up writes of the next are not hit.
  for (int failing = 0;; ++failing) {
    WriteFile(target, "oldest");
    WriteFile(target, "old", options);
    int step = 0;
    const FileFaults faults([&](std::string_view, const std::string&) {
      // What a kill at this very moment would leave.
      EXPECT_THAT(ReadFile(target), AnyOf("old", "new"));
      EXPECT_THAT(ReadFile(options.backup), AnyOf("oldest", "old"));
      return step++ == failing;
    });
    try {
      WriteFile(target, "new", options);
    } catch (const FileError& error) {
      EXPECT_THAT(error.what(), HasSubstr(m_folder.Path()));
      // A step after the new text has taken its place may fail too, so both texts are allowed.
      EXPECT_THAT(ReadFile(target), AnyOf("old", "new"));
      EXPECT_FALSE(FileExists(options.staging));
      continue;
    }
    EXPECT_GT(failing, 5);
    // In a round without a failure the count stops just short of the step numbered `failing`. Had
    // that step failed without an error, it would have been counted too, and `step` would be
    // larger.
    EXPECT_EQ(failing, step) << "a failed step was reported as success";
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(ReadFile(options.backup), "old");
    break;
  }
}

TEST_F(FilesTest, NamesThatLeaveTheirFolderAreUnsafe) {
  // Two dots matter as a whole part of the path, so "..a" and "a..b" pass.
  for (const char* name : {"a", "a/b.png", "..a", "a..b/c"}) EXPECT_TRUE(IsSafeRelativeName(name)) << name;
  for (const char* name : {"", "..", "../a", "a/../../b", "/etc/passwd", "..\\a"}) {
    EXPECT_FALSE(IsSafeRelativeName(name)) << name;
  }
}

TEST_F(FilesTest, OnlyARegularFileIsReadOrAppendedToAndNothingWaitsAtAFifo) {
  const std::string fifo = m_folder / "fifo", device = m_folder / "device", folder = m_folder / "folder";
  const std::string prefs = m_folder / "prefs.json";
  const FifoWatch watch({fifo, fifo + ".tmp", prefs});
  // Read, it would never end.
  std::filesystem::create_symlink("/dev/zero", device);
  CreateFolder(folder);
  const struct {
    std::string path;
    const char* refusal;  // Empty where the caller takes it for a missing file.
    const char* appending;
  } cases[] = {{fifo, "a FIFO is in its place", "a FIFO is in its place"},
               {device, "a character device is in its place", "a character device is in its place"},
               {folder, "", "open failed"},
               {m_folder / "none", "", nullptr}};
  for (const auto& [path, refusal, appending] : cases) {
    SCOPED_TRACE(path);
    const FileContents read = ReadRegularFile(path);
    EXPECT_FALSE(read.bytes);
    // An empty string is found in any other, so HasSubstr alone would accept a refusal where none
    // is expected.
    EXPECT_EQ(read.refusal.empty(), *refusal == 0);
    EXPECT_THAT(read.refusal, HasSubstr(refusal));
    // Appending to the missing path is left out, since no refusal is expected there.
    if (appending) {
      EXPECT_THAT([&] { AppendToFile(path, "line\n"); },
                  testing::ThrowsMessage<FileError>(AllOf(HasSubstr(path), HasSubstr(appending))));
    }
    EXPECT_EQ(FilePlaceTaken(path), *refusal != 0);
  }

  // A FIFO where the writer puts its next version, and one in the target's place, are replaced unopened.
  WriteFile(fifo, "new", {.backup = fifo + ".bak"});
  EXPECT_EQ(ReadFile(fifo), "new");
  EXPECT_FALSE(FilePlaceTaken(fifo + ".bak"));

  // As damaged preferences are.
  EXPECT_FALSE(Preferences(prefs).HasKey("a"));
  EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr(prefs), HasSubstr("a FIFO"))));
  // The FIFO itself has been moved aside, so this name is now taken by something other than a
  // regular file.
  EXPECT_TRUE(FilePlaceTaken(prefs + ".damaged"));
  EXPECT_EQ(watch.Rescued(), 0);
}

TEST_F(FilesTest, AFileLargerThanItsReaderAllowsIsNeverHeldWhole) {
  const std::string path = m_folder / "file";
  WriteFile(path, std::string(100, 'x'));
  // The limit is inclusive: 100 bytes pass at 100 and are refused at 99.
  EXPECT_EQ(ReadRegularFile(path, 100).bytes, std::string(100, 'x'));
  const FileContents refused = ReadRegularFile(path, 99);
  EXPECT_FALSE(refused.bytes);
  EXPECT_EQ(refused.refusal, "it holds 100 bytes, more than the 99 read of such a file");
  EXPECT_FALSE(ReadFile(path, 99));
}

TEST_F(FilesTest, PreferencesKeepTheirTypesAcrossRuns) {
  const std::string path = m_folder / "prefs.json";
  {
    // Save is not called: leaving the block has to be enough for the values to reach the file.
    Preferences prefs(path);
    prefs.SetInt("whole", -2147483647);
    prefs.SetFloat("decimal", 0.7f);
    prefs.SetFloat("round", 1);
    prefs.SetString("text", "Лес \"林\"");
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
  }
  const Preferences prefs(path);
  EXPECT_EQ(prefs.GetInt("whole"), -2147483647);
  EXPECT_EQ(prefs.GetFloat("decimal"), 0.7f);
  // A float of 1 stays a float, so asking for an int gives the default 9.
  EXPECT_EQ(prefs.GetInt("round", 9), 9);
  EXPECT_EQ(prefs.GetString("text"), "Лес \"林\"");
  EXPECT_FALSE(prefs.HasKey("gone"));
}

TEST_F(FilesTest, ANumberBeyondADoublesRangeCostsOnlyItsOwnPreference) {
  const std::string path = m_folder / "prefs.json";
  const std::string large = "1" + std::string(400, '0');
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so it is dropped as
  // well. Numbers too close to zero are kept as 0.
  const struct {
    std::string number;
    std::optional<float> kept;
  } cases[] = {{"1e400", std::nullopt},
               {"-1E+400", std::nullopt},
               {large, std::nullopt},
               {"1e99999999999999999999", std::nullopt},
               {"1e39", std::nullopt},
               {"1e-400", 0.0f},
               {"-0.5e-99999999999999999999", 0.0f},
               {"0." + std::string(400, '0') + "1", 0.0f},
               {"2.5", 2.5f}};
  for (const auto& [number, kept] : cases) {
    SCOPED_TRACE(number);
    // The 1e400 inside the quoted text must come through untouched, and the entry behind the
    // number shows that the rest is still read.
    WriteFile(path,
              R"({"before": "1e400 \"1e400", "number": )" + number + R"(, "after": [1e400], "last": 7})");
    const Preferences prefs(path);
    EXPECT_EQ(prefs.GetString("before"), "1e400 \"1e400");
    EXPECT_EQ(prefs.GetInt("last"), 7);
    EXPECT_EQ(prefs.HasKey("number"), kept.has_value());
    if (kept) EXPECT_FLOAT_EQ(prefs.GetFloat("number"), *kept);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, Contains(HasSubstr("\"after\" should be")));
    // The list under "after" costs one error in each case; a dropped number adds the second.
    EXPECT_EQ(errors.size(), kept ? 1u : 2u);
  }
}

TEST_F(FilesTest, DamagedPreferencesAreKeptAsideAndAFailedSaveIsTriedAgain) {
  const std::string path = m_folder / "prefs.json";
  WriteFile(path, "{\"a\": 1");
  Preferences prefs(path);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(path)));
  EXPECT_EQ(ReadFile(path + ".damaged"), "{\"a\": 1");

  prefs.SetInt("a", 2);
  {
    // Fails each step until the block ends. The value has to stay pending, because the second Save
    // comes without a new change and must still write the 2.
    const FileFaults faults([](auto...) { return true; });
    EXPECT_FALSE(prefs.Save());
  }
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(path)));
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences(path).GetInt("a"), 2);
}

}  // namespace
}  // namespace hm
