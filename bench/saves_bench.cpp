// What saving and looking up a text cost the frame, and what a full-size set of save files adds to the
// start-up.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "driver/driver.h"
#include "engine/io/files.h"
#include "media/text/text_database.h"
#include "state/game_utility.h"
#include "state/saves/save_files.h"
#include "support/build_folder.h"
#include "support/temp_folder.h"
#include "support/text_table.h"

namespace hm {
namespace {

using Kind = GameStateManager::SaveDataType;

// Data and assets lie side by side in one temporary folder, so a benchmark can add asset files of
// its own.
DriverOptions InFolder(const TempFolder& folder) {
  return {
      .app = {.dataFolder = folder / "data", .assetsFolder = folder / "assets", .firstScene = "EmptyScene"}};
}

// A game whose records are as large as a 256-stage story of 60,000 lines leaves them.
class PlayedOut {
 public:
  PlayedOut() {
    namespace fs = std::filesystem;
    fs::create_directory(folder / "assets");
    // A link gives the game its real resources without a copy, while the folder around it stays
    // free for other files, such as a text table.
    fs::create_symlink(BuildFolder() / "assets/resources", folder / "assets/resources");
    // The driver is created here and not as a plain member, because the assets folder has to be
    // complete before it starts.
    m_driver.emplace(InFolder(folder)).Frame();
    GameLoader::Instance().LoadGame(GameLoader::kNewGameSlot);
    GameLoader::Instance().LoadGameData();

    GameData& data = GameUtility::GetGameData();
    GamePlayer& player = GameUtility::GetGamePlayer();
    for (int line = 0; line < 60'000; ++line)
      data.setTextAsRead(std::to_string(line / 235), std::to_string(line % 235));
    for (int slot = 0; slot < 90; ++slot) data.setSaveData(slot, "ChapterName_1761912000");
    // Chapters run from 1 to 7 and the journal's second number from 1 to 3, while the ids stay
    // distinct, so that no entry overwrites another.
    for (int i = 0; i < 400; ++i) {
      const std::string id = std::to_string(i), chapter = std::to_string(1 + i % 7);
      player.AssignVNVariable("variable" + id, GameUtility::OperatorType::Set, i, false);
      player.unlockBranchTreeNode(chapter, id);
      player.unlockJournalData(i, 1 + i % 3);
      data.setBranchTreeIconUnlocked(chapter, id);
      data.setGalleryUnlocked("Picture" + id);
    }
    player.cacheVNVariables();
    GameUtility::GetGameStateManager().Flush();
  }

  // Declared before the driver, which uses it to the end. It is public so that a benchmark can
  // write into the assets.
  TempFolder folder;

 private:
  std::optional<Driver> m_driver;
};

// The call alone: the worker's share of the write is not the frame's.
void SaveCostToTheFrame(benchmark::State& state, Kind type) {
  const PlayedOut game;
  GameStateManager& manager = GameUtility::GetGameStateManager();
  for (auto _ : state) {
    manager.PersistData(type, 1);
    state.PauseTiming();
    // Lets the write finish off the clock, so that the next call does not meet one still under
    // way.
    manager.Flush();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(SaveCostToTheFrame, slot, Kind::PlayerData)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveCostToTheFrame, game_wide, Kind::GameData)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveCostToTheFrame, read_lines, Kind::ReadsData)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

void LoadFullSizeGameData(benchmark::State& state) {
  const PlayedOut game;
  for (auto _ : state) GameLoader::Instance().LoadGameData();
}
BENCHMARK(LoadFullSizeGameData)->Unit(benchmark::kMillisecond);

// A record whose one object has 200,000 keys, as a hostile or a long-played file may have.
void LoadWideRecord(benchmark::State& state, SaveFile (*file)(), const char* key, const Json& value) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "assets");
  std::filesystem::create_symlink(BuildFolder() / "assets/resources", folder / "assets/resources");
  // A fresh game and not a PlayedOut one, so that the wide record is the only large file to load.
  Driver driver(InFolder(folder));
  driver.Frame();
  Json::object_t members;
  // The keys "0" to "199999" are all different, so they can be appended without a search for
  // duplicates.
  for (int i = 0; i < 200'000; ++i) members.emplace_back(std::to_string(i), value);
  // The benchmark is registered with a function and not with a SaveFile, since no driver exists at
  // that time.
  const SaveFile save = file();
  WriteFile(save.path, EncodeSave(Json{{key, Json(std::move(members))}}, save.encoding));
  for (auto _ : state) GameLoader::Instance().LoadGameData();
}
BENCHMARK_CAPTURE(LoadWideRecord, slot_list, &SaveFile::Saves, "saveData", Json("ChapterName_1761912000"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadWideRecord, read_lines, &SaveFile::Reads, "readTextData", Json{{"1", true}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadWideRecord, game_wide, &SaveFile::GameWide, "game_vn_variables", Json(7))
    ->Unit(benchmark::kMillisecond);

void TextLookupIn50000Rows(benchmark::State& state) {
  const PlayedOut game;
  // Makes rows LINE0 to LINE49999. The blobs are random, and hex doubles their length: 60 bytes
  // become 120 characters. The table has to be written before the database below opens it.
  WriteTextTable(game.folder / "assets/SqlText/large.sq",
                 "with recursive n(i) as (select 0 union all select i + 1 from n where i < 49999) "
                 "select 'LINE' || i, hex(randomblob(60)), hex(randomblob(45)), hex(randomblob(45)), "
                 "hex(randomblob(90)) from n");
  TextDatabase database("large.sq");
  int row = 0;
  for (auto _ : state) {
    // 7919 shares no factor with 50,000, so every row comes up once before any repeats, and
    // neighbouring lookups lie far apart. It starts 7919, 15838, and the seventh step wraps from
    // 55,433 to 5433.
    row = (row + 7919) % 50'000;
    benchmark::DoNotOptimize(database.Find(TextDatabase::Column::RU, "LINE" + std::to_string(row)).value());
  }
}
BENCHMARK(TextLookupIn50000Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm
