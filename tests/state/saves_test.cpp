/*
 * Checks how the four save files (slot, game-wide data, saves and read texts) are written, backed
 * up, damaged, migrated and loaded. SaveVersion puts one number into all four and VersionsOnDisk
 * reads it back from disk, so a mixed or lost write shows up as differing numbers. Writing is
 * finished by Flush, by Quit or by letting frames pass, and a test has to do one of these before
 * it looks at the files. FileFaults makes file operations fail while it is in scope. Tests that
 * plant a file call Quit first, since quitting writes the records out.
 */
#include <atomic>
#include <ctime>

#include "framework/crypto/encodings.h"
#include "framework/crypto/encryption_extensions.h"
#include "state/state_test.h"

namespace hm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Opens the encrypted file $1 with the key $2, by ordinary tools alone.
constexpr char kOpenWithTools[] = R"sh(
  hex() { od -v -An -tx1 | tr -d ' \n'; }
  base64 -d "$1" > "$1.bin"
  key=$( (printf %s "$2"; head -c 1 "$1.bin") | openssl sha1 -binary | hex | cut -c 1-32)
  tail -c +2 "$1.bin" | head -c -9 |
    openssl enc -d -des-ede3-cfb8 -K "$key$(echo "$key" | cut -c 1-16)" -iv "$(tail -c 9 "$1.bin" | head -c 8 | hex)" |
    tr -d '\001-\010' | base64 -d | gzip -d > "$1.json"
)sh";

class SavesTest : public StateTest {
 protected:
  // The script undoes the base 64, then splits the bytes into one leading byte, the cipher text,
  // eight bytes of start vector and one last byte. The key is the first 16 bytes of the SHA-1 of
  // the password and the leading byte, with its first 8 repeated to make the 24 that triple DES
  // takes. Bytes 1 to 8 are then stripped as padding. The exit status is that of the final gzip.
  std::string OpenWithTools(const std::string& suffix) {
    WriteFile(m_folder / "open.sh", kOpenWithTools);
    const std::string command =
        fmt::format("sh {} {} {}", m_folder / "open.sh", SavePath(suffix), m_settings.securityKey);
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadFile(SavePath(suffix) + ".json").value_or("");
  }

  // Builds a file in the layers the loader undoes: gzip, base 64, encryption. The damage test
  // leaves out or spoils one layer at a time.
  static std::string Encrypted(std::string_view json) {
    return EncryptionExtensions::Encrypt(EncodeBase64(Gzip(json)));
  }

  // Changes all four files, and asks for them to be written.
  void SaveVersion(int version, GameStateManager::SlotWritten onWritten = {}) {
    // The name "version" goes to the slot and "gameDataVersion" to the game-wide record, because
    // variables are routed by name.
    Assign(fmt::format("version={0}_gameDataVersion={0}", version));
    Data().setSaveData(5, std::to_string(version));
    Data().setTextAsRead("1", std::to_string(version));
    Manager().saveData(5, std::move(onWritten));
  }

  // What a start after a kill would find in the four files.
  static std::array<int, 4> VersionsOnDisk() {
    // Uses a record of its own, so neither the running game nor its pending writes are touched.
    // The order is slot, game-wide, saves, reads, and a missing file counts as 0.
    GameData data;
    data.ReadGameData(SaveFile::GameWide().Read());
    data.FromDictSaves(SaveFile::Saves().Read());
    data.FromDictReadData(SaveFile::Reads().Read());
    // Read marks pile up rather than replace each other, so the version is the length of the
    // unbroken run from 1. Versions must therefore be saved as 1, 2, 3 without gaps.
    int read = 0;
    while (data.isTextAlreadyRead("1", std::to_string(read + 1))) ++read;
    return {GamePlayerHandler::GetPlayer(5).player->getPlayerVNVariable("version"),
            data.getGameVNVariable("gameDataVersion"), ParseInt(data.getSaveData(5)).value_or(0), read};
  }

  std::vector<std::string> SaveFolderListing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder / "data/State/v5")) {
      names.push_back(entry.path().filename());
    }
    // The directory iterator promises no order.
    std::ranges::sort(names);
    return names;
  }
};

TEST_F(SavesTest, OrdinaryToolsOpenEveryFileAndFindItsKeysInOrder) {
  auto& story = scene().Create("Story").AddComponent<FakeStory>();
  story.position = {{"currentIndexValue", 12}, {"currentChapter", 3}, {"tempChoices", "7_1_"}};
  Slot().SetVNManager(story);
  Assign("zeal=1");
  // Cached before trust and gameDataRuns are set, so the cached part of the file holds zeal alone.
  Slot().cacheVNVariables();
  Assign("trust+2_gameDataRuns=1");
  Slot().unlockBranchTreeNode("3", "12");
  Slot().unlockJournalData(5, 1);
  // The win is stored together with the difficulty of that moment, as "4QTE-1", so the preference
  // has to be set first.
  engine().prefs().SetInt("v5QuickTimeDifficulty", 1);
  Data().setQTECompleted("4QTE");
  Data().setAchivementClaimed("9");
  Data().setBranchTreeIconUnlocked("3", "12");
  Data().ProcessRegisterResponse({"P", "R", "K", "V"});
  Data().DlcVersionsData.AddDLCPackage({.package_id = "bg", .version = "2"});
  Data().setSaveData(5, "Ночь_1");
  // "10" comes before "9" to show that the file keeps the order of insertion and does not sort.
  for (const char* line : {"10", "9"}) Data().setTextAsRead("3", line);
  Manager().saveData(5);
  SettledFrames(2);

  const std::string slot = OpenWithTools("5"), gameWide = OpenWithTools("gameDataV2");
  EXPECT_EQ(
      slot,
      R"({"player_vn_variables":{"zeal":1,"trust":2,"gameDataRuns":1},"player_vn_variables_cached":{"zeal":1},)"
      R"("player_m_state":{"currentIndexValue":12,"currentChapter":3,"tempChoices":"7_1_"},)"
      R"("player_branchtree_state":{"3":{"12":true}},"player_relationship_new":{"trust":2},)"
      R"("player_journal_data":{"1":[5]},"player_journal_new":{"01005":true},)"
      R"("unlockedRelationshipChapter":1,"unlockedbranchTreeChapter":3,"saveVersion":"2.4.0_MOBILE"})");
  EXPECT_EQ(
      gameWide,
      R"({"gimmicksData":{},"achivementsData":{"9":true},"branchingTreeData":{"3":{"12":true}},)"
      R"("galleryData":{},"endingData":{},"game_vn_variables":{"gameDataRuns":1},"QTEData":{"4QTE-1":true},)"
      R"("playerKey":"P","shivy":"V","sugar":"K","refresh_token":"R",)"
      R"("dlcVersionsData":{"version":"0","dlcPackageData":{"bg":{"version":"2"}},"metadataString":null},)"
      R"("uuid":"0123456789abcdef0123456789abcdef","isNewResourcePendingDownload":null,)"
      R"("saveVersion":"2.4.0_MOBILE"})");
  EXPECT_EQ(DecodeBase64(*ReadFile(SavePath("Saves"))),
            "{\"saveData\":{\"5\":\"\\u041d\\u043e\\u0447\\u044c_1\"},\"saveVersion\":\"2.4.0_MOBILE\"}");
  EXPECT_EQ(DecodeBase64(*ReadFile(SavePath("Reads"))),
            R"({"readTextData":{"3":{"10":true,"9":true}},"saveVersion":"2.4.0_MOBILE"})");

  StartUp();
  EXPECT_EQ(GameLoader::Instance().LoadGame(5), SlotStatus::Good);
  // Loading and writing again must give the same text. No story is set after the restart, so its
  // position has to come from the loaded record.
  EXPECT_EQ(ToJsonText(Slot().ToDict()), slot);
  EXPECT_EQ(ToJsonText(Data().ToDict()), gameWide);
  EXPECT_EQ(Data().getSaveData(5), "Ночь_1");
}

TEST_F(SavesTest, OnlyTheGameWideFilesGetABackupAndOnlyFromTheSecondWrite) {
  SaveVersion(1);
  SettledFrames(2);
  EXPECT_THAT(SaveFolderListing(),
              ElementsAre("gameState5", "gameStateReads", "gameStateSaves", "gameStategameDataV2"));
  // The backup is the file as it was before the second write, byte for byte. The slot file never
  // gets one.
  const auto first = ReadFile(SavePath("gameDataV2"));
  SaveVersion(2);
  SettledFrames(2);
  EXPECT_THAT(SaveFolderListing(),
              ElementsAre("gameState5", "gameStateReads", "gameStateReads.bak", "gameStateSaves",
                          "gameStateSaves.bak", "gameStategameDataV2", "gameStategameDataV2.bak"));
  EXPECT_EQ(ReadFile(SavePath("gameDataV2.bak")), first);
}

// The disk fails at the Nth step and stays failed, as after a kill: for the first save, and for a later one.
TEST_F(SavesTest, AFailureAtAnyFileOperationLeavesTheOldOrTheNewState) {
  for (const int before : {0, 1}) {
    // Each round lets failAt operations through and refuses all later ones. The loop ends with the
    // first round in which the whole save fits, so each operation has been the first to fail once.
    for (int failAt = 0;; ++failAt) {
      SCOPED_TRACE(testing::Message() << "saved before " << before << ", step " << failAt);
      Quit();
      std::filesystem::remove_all(m_folder / "data");
      StartUp();
      if (before > 0) SaveVersion(before);
      Manager().Flush();

      std::atomic<int> steps = 0;
      std::optional<bool> written;
      {
        // The faults end with this block, so the files are read back without interference.
        const FileFaults faults([&](auto, const auto&) { return steps++ >= failAt; });
        SaveVersion(before + 1, {nullptr, [&](bool ok) { written = ok; }});
        Manager().Flush();
      }
      // steps exceeds failAt exactly when an operation was refused, and then an error must have
      // been logged.
      EXPECT_EQ(TakeErrors().empty(), steps <= failAt);
      const auto versions = VersionsOnDisk();
      EXPECT_THAT(versions, testing::Each(testing::AnyOf(before, before + 1)));
      // value() throws if the callback never ran, so success or failure has to be reported in each
      // round. A reported success binds the slot to the new version.
      EXPECT_TRUE(!written.value() || versions[0] == before + 1);
      EXPECT_THAT(TakeErrors(), testing::IsEmpty());
      if (steps > failAt) continue;
      EXPECT_THAT(versions, testing::Each(before + 1));
      // If the hook were never called, the loop would end at once with failAt 0 and prove nothing;
      // this bound catches that.
      EXPECT_GE(failAt, 20);
      break;
    }
  }
}

TEST_F(SavesTest, AFailedWriteIsReportedAndAGameWideOneTriedAgainAfterAPause) {
  std::optional<bool> written;
  {
    std::atomic<int> attempts = 0;
    const FileFaults faults([&](auto step, const auto& path) {
      // The increment counts the attempt and, being nonzero, also makes it fail. The log file is
      // let through because its text is read at the end.
      return step == "open" && !path.ends_with("Log.txt") && ++attempts;
    });
    SaveVersion(1, {nullptr, [&](bool ok) { written = ok; }});
    SettledFrames(60);
    // One attempt for each of the four files, and no second one within 60 frames.
    EXPECT_EQ(attempts, 4);
  }
  EXPECT_EQ(written, false);
  TakeErrors();
  SettledFrames(120);
  // After the pause the three game-wide files are there. The slot is not tried again and stays at
  // 0, its failure having gone to the callback.
  EXPECT_THAT(VersionsOnDisk(), ElementsAre(0, 1, 1, 1));
  Quit();
  EXPECT_THAT(*ReadFile(m_folder / "data/Log/Log.txt"), HasSubstr("[Error]Saving failed"));
}

TEST_F(SavesTest, TheLastOfManyWritesStaysAndALoadWaitsForIt) {
  for (int version = 1; version <= 20; ++version) {
    SaveVersion(version);
    if (version % 3 == 0) Frames();
  }
  // Called while writes may still be waiting; it has to give version 20 and not an older one from
  // disk.
  GameLoader::Instance().LoadGame(5);
  EXPECT_EQ(Variable("version"), 20);
  SettledFrames(3);
  EXPECT_THAT(VersionsOnDisk(), testing::Each(20));
}

TEST_F(SavesTest, APauseAndAQuitWriteWhatNobodyMarked) {
  Data().setTextAsRead("1", "1");
  engine().SetPaused(true);
  // The pause writes before SetPaused returns, as no frame passes in between. The slot stays at 0
  // throughout this test, because it is written only on a request to save.
  EXPECT_THAT(VersionsOnDisk(), ElementsAre(0, 0, 0, 1));
  Data().setSaveData(5, "1");
  Data().setGameVNVariable("gameDataVersion", 1);
  StartUp();
  EXPECT_THAT(VersionsOnDisk(), ElementsAre(0, 1, 1, 1));
}

TEST_F(SavesTest, AMarkBeforeTheRecordsAreLoadedWritesNothing) {
  SaveVersion(1);
  // Restart alone leaves the records empty. Writing them at this point would replace version 1
  // with nothing.
  Restart();
  Manager().persistReadAndGameData();
  SettledFrames(2);
  StartUp();
  EXPECT_THAT(VersionsOnDisk(), testing::Each(1));
}

TEST_F(SavesTest, EveryKindOfDamageFallsBackToTheBackupAndNeverReplacesIt) {
  const std::string path = SavePath("gameDataV2"), good = Encrypted(R"({"galleryData":{"Well":true}})");
  // Each case gets one step further than the last: decryption, base 64, gzip, JSON, and finally a
  // member of the wrong type. The long row of brackets must end in the same error as any other
  // text that is no object.
  const std::pair<std::string, const char*> damages[] = {
      {"", "does not decrypt"},
      {good.substr(0, 40), "does not decrypt"},
      {EncryptionExtensions::Encrypt("not base 64!"), "invalid base 64"},
      {EncryptionExtensions::Encrypt(EncodeBase64("not gzip")), "Invalid Data compression"},
      {Encrypted("[1]"), "no JSON object"},
      {Encrypted(R"({"uuid":)" + std::string(100'000, '[')), "no JSON object"},
      {Encrypted(R"({"branchingTreeData":{"1":5}})"), "trying to cast"}};
  for (const auto& [damaged, message] : damages) {
    Quit();
    WriteFile(path, damaged);
    WriteFile(path + ".bak", good);
    StartUp();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(message)));
    EXPECT_TRUE(Data().isGalleryUnlocked("Well")) << message;
    Manager().PersistGameData();
    Manager().Flush();
    // The write that follows must not turn the damaged file into the backup, or the last good copy
    // would be lost. The damaged one is kept beside it.
    EXPECT_EQ(ReadFile(path + ".bak"), good) << message;
    EXPECT_EQ(ReadFile(path + ".damaged"), damaged) << message;
  }
  // Damaged files from earlier rounds are kept too, under numbered names.
  EXPECT_EQ(ReadFile(path + ".damaged2"), damages[1].first);

  // With the current file gone, its backup still goes before the file of the older name, which
  // holds no gallery entry.
  RemoveFile(path);
  WriteFile(SavePath("gameData"), Encrypted("{}"));
  StartUp();
  EXPECT_TRUE(Data().isGalleryUnlocked("Well"));
}

TEST_F(SavesTest, AFileThatCannotBeReadIsSetAsideAndNotOverwritten) {
  const std::string path = SavePath("gameDataV2");
  Quit();
  WriteFile(path + ".damaged", "earlier");
  RemoveFile(path);
  // Unlike a lack of rights, this fails to be read for the superuser too.
  std::filesystem::create_symlink("/proc/self/mem", path);
  StartUp();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot be read")));
  SaveVersion(1);
  EXPECT_TRUE(Manager().Flush());
  EXPECT_THAT(VersionsOnDisk(), testing::Each(1));
  // The name was taken, so the unreadable file moved to the next one, link and all, and the save
  // above went into a new file.
  EXPECT_EQ(ReadFile(path + ".damaged"), "earlier");
  EXPECT_TRUE(std::filesystem::is_symlink(path + ".damaged1"));
}

// A version below 2 is migrated, so "1.9.9_MOBILE" is and "2.0.0_MOBILE" is not. One that cannot
// be read as a version, "1.x" or the number 1, is left as it is. The older file is at 1.5.2 and
// counts just where there is no current one.
TEST_F(SavesTest, OnlyTheRecordThatIsAdoptedIsMigrated) {
  const struct {
    std::optional<std::string> current;
    bool migrates;
  } cases[] = {{R"({"saveVersion":"2.0.0_MOBILE"})", false},
               {R"({"saveVersion":"1.x"})", false},
               {R"({"saveVersion":1})", false},
               {R"({"saveVersion":"1.9.9_MOBILE"})", true},
               {std::nullopt, true}};
  for (const auto& [current, migrates] : cases) {
    SCOPED_TRACE(current.value_or("the older file alone"));
    Quit();
    std::filesystem::remove_all(m_folder / "data");
    InstallPackage("bg.sd", {{"a.txt", ""}});
    WriteFile(SavePath("gameData"), Encrypted(R"({"saveData":{"5":"old"},"saveVersion":"1.5.2_MOBILE"})"));
    if (current) WriteFile(SavePath("gameDataV2"), Encrypted(*current));
    StartUp();
    // The saves come from the older file even where the current record is the one adopted, as that
    // record has none.
    EXPECT_EQ(Data().getSaveData(5), "old");
    // Migrating removes the installed packages, marks a download as pending and turns low quality
    // off.
    EXPECT_EQ(FileExists(m_folder / "data/GameDLC/bg.sd"), !migrates);
    EXPECT_EQ(Data().isNewResourcePendingDownload(), migrates);
    EXPECT_EQ(GameData::isLowQualityTexture(), !migrates);

    // A package installed after the migration survives the next start, so the migration does not
    // run twice.
    InstallPackage("bg.sd", {{"a.txt", ""}});
    StartUp();
    EXPECT_TRUE(FileExists(m_folder / "data/GameDLC/bg.sd"));
  }
}

TEST_F(SavesTest, AMissingOrDamagedSlotIsToldApartAndCanKeepTheCurrentRecord) {
  const std::string damaged = Encrypted(R"({"player_journal_data":{"1":"seven"}})");
  WriteFile(SavePath("6"), damaged);
  Assign("x=1");
  // TryLoadGame leaves the current record alone when it fails, so x stays 1. LoadGame reports the
  // same damage but puts an empty record in place, and x reads 0. Neither touches the damaged
  // file.
  EXPECT_EQ(GameLoader::Instance().TryLoadGame(37), SlotStatus::Missing);
  EXPECT_EQ(GameLoader::Instance().TryLoadGame(6), SlotStatus::Damaged);
  EXPECT_EQ(Variable("x"), 1);
  EXPECT_EQ(GameLoader::Instance().LoadGame(6), SlotStatus::Damaged);
  EXPECT_EQ(Variable("x"), 0);
  EXPECT_EQ(ReadFile(SavePath("6")), damaged);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("gameState6")));
}

// Seconds of this thread's processor time, which other work on the machine does not lengthen.
double ThreadSeconds() {
  // Starts at zero, so a failed clock call gives 0 rather than a random time.
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

TEST_F(SavesTest, AWideRecordLoadsInTimeLinearInItsSizeKeepingItsOrderAndTheLastOfARepeatedKey) {
  constexpr int kKeys = 200'000;
  const struct {
    SaveFile (*file)();
    const char* key;
    Json value, later;
    Json (*written)();
  } cases[] = {
      {&SaveFile::Saves, "saveData", "Chapter_1", "Chapter_2", [] { return Data().ToDictSaves(); }},
      {&SaveFile::Reads, "readTextData", {{"1", true}}, {{"2", true}}, [] { return Data().ToDictRead(); }},
      {&SaveFile::GameWide, "game_vn_variables", 1, 2, [] { return Data().ToDict(); }},
  };
  for (const auto& [file, key, value, later, written] : cases) {
    SCOPED_TRACE(key);
    // Written by hand, as nothing of ours writes a key twice: "7" again at the end.
    std::string members, list;
    // Each entry ends with a comma. In the object the repeated "7" closes the row, in the list the
    // final 0 does.
    for (int i = 0; i < kKeys; ++i) {
      members += fmt::format("\"{}\":{},", i, ToJsonText(value));
      list += fmt::format("\"{}\",{},", i, ToJsonText(value));
    }
    const std::string text = fmt::format(R"({{"{}":{{{}"7":{}}}}})", key, members, ToJsonText(later));
    const SaveFile save = file();
    const auto encode = [&](const std::string& json) {
      return save.encoding == SaveEncoding::Plain ? EncodeBase64(json) : Encrypted(json);
    };
    Quit();
    WriteFile(save.path, encode(text));
    // Restart does not load the records, which leaves the whole load to the timed call below.
    Restart();

    // A file that lists the same texts is read in time linear in its size; a quadratic reading takes a
    // thousand times longer.
    const std::string listFile = encode("[" + list + "0]");
    const double start = ThreadSeconds();
    // An array is no save, so the call throws, but only after the text has been decoded and
    // parsed, which is the time wanted here.
    EXPECT_THROW(DecodeSave(listFile, save.encoding), DamagedSaveError);
    const double listSeconds = ThreadSeconds() - start;
    GameLoader::Instance().LoadGameData();
    // The time for the list is the measure: the load may take 20 times as long plus a tenth of a
    // second, which leaves room for a slow machine.
    EXPECT_LT(ThreadSeconds() - start - listSeconds, 20 * listSeconds + 0.1);

    Json::object_t expected;
    // Key "7" keeps its first place and takes the later value. Appending skips the search for an
    // equal key, which would make this loop quadratic.
    for (int i = 0; i < kKeys; ++i) expected.emplace_back(std::to_string(i), i == 7 ? later : value);
    EXPECT_EQ(ToJsonText(written().at(key)), ToJsonText(Json(std::move(expected))));
  }
}

TEST_F(SavesTest, ATestRunWritesEveryFileToItsOwnFolder) {
  SaveVersion(1);
  Manager().SetTestRun(true);
  SaveVersion(2);
  Manager().Flush();
  // The paths follow the switch, so this reads the test folder. The next start is an ordinary run
  // again and finds version 1 untouched.
  EXPECT_THAT(VersionsOnDisk(), testing::Each(2));
  EXPECT_TRUE(FileExists(m_folder / "data/State/v5/TestRun/gameStategameDataV2"));
  StartUp();
  EXPECT_THAT(VersionsOnDisk(), testing::Each(1));
}

}  // namespace
}  // namespace hm
