// A player's log file says why the game refused what it found, soon enough to survive a kill.

#include <filesystem>

#include "engine/io/files.h"
#include "support/game_test.h"

namespace hm {
namespace {

using testing::HasSubstr;

struct Damage {
  const char* name;
  const char* file;   // In the data folder.
  const char* bytes;  // What it holds instead of what the game wrote.
  const char* why;    // Part of the line that the log must have.
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.file; }

class LogFileTest : public GameTest, public testing::WithParamInterface<Damage> {};

// The preferences and the packages are refused by the engine, the saves by the game: the file hears both.
TEST_P(LogFileTest, ARefusedFileIsInTheLogFileWithinSeconds) {
  const Damage& damage = GetParam();
  const std::string path = m_data / damage.file;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteFile(path, damage.bytes);

  Start();
  Wait(3);
  // Still running: a player whose game is killed now must not lose the line.
  const std::string log = ReadFile(m_data / "Log/Log.txt").value_or("");
  EXPECT_THAT(log, HasSubstr(fmt::format("][Error]{}: {}", path, damage.why)));
  TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(
    Damage, LogFileTest,
    testing::Values(Damage{"Preferences", "prefs.json", "[1, 2]", "expected one JSON object"},
                    Damage{"Package", "GameDLC/xmlfiles", "not a zip", "not a usable package"},
                    Damage{"SlotList", "State/v5/gameStateSaves", "not base 64!",
                           "trying to convert invalid base 64"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace hm
