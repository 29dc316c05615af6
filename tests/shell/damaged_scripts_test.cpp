// New Game with an installed package of stage scripts that is damaged: the story takes what it cannot read
// there from the shipped package, and only where no copy can be read does it give up with its notice.

#include <optional>

#include "engine/io/files.h"
#include "media/text/localization_service.h"
#include "state/data/vn_stage_data.h"
#include "support/shipped_copy.h"
#include "title_test.h"

namespace hm {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Reads the scripts from the build folder. The package names its assets without an extension, so
// ".xml" is put back for the entries of a zip.
ZipEntries ShippedScripts() {
  ZipEntries entries;
  const auto shipped = Package::Open(BuildFolder() / "assets/Android/xmlfiles");
  for (const std::string& name : shipped->Names()) {
    entries.emplace(name + ".xml", shipped->Load<TextAsset>(name)->text);
  }
  return entries;
}

// The text of the first spoken line, past any other items before it, or an empty string when
// nobody speaks.
std::string FirstLineOf(const std::string& xml) {
  const VNStageData stage = VNStageData::Parse(xml, "1.xml").value();
  for (const VNItem& item : stage.items) {
    if (item.id == VNActions::say) return item.vntext;
  }
  return {};
}

// The game runs on a copy of the shipped package, which a test may overwrite. The destructor quits
// the game in its body, before the members go, so the copy is still there while the game shuts
// down.
class DamagedScriptsTest : public TitleTest {
 protected:
  DamagedScriptsTest() {
    WriteZip(m_shippedCopy.Package(), m_shipped);
    m_options.app.assetsFolder = m_shippedCopy.Assets();
  }
  ~DamagedScriptsTest() override { Quit(); }

  const ShippedCopy m_shippedCopy{"xmlfiles"};
  const ZipEntries m_shipped = ShippedScripts();
};

TEST_F(DamagedScriptsTest, NewGameTakesAStageThatTheInstalledCopyCannotGiveFromTheShippedOne) {
  // Well-formed, but numbered 2 and stored as 1.xml. Its line "downloaded" differs from the
  // shipped one, so the story's first line tells which script is being played.
  const std::string otherStage = StageXml(2, "say vntext='downloaded' name='None'", 3);
  const std::string notXml = "<VNStageData><Chapter>1</Chapter><items>";
  const std::string installed = m_data / "GameDLC/xmlfiles";
  // The shipped scripts with stage 1 replaced, or left out when there is none.
  const auto withStage1 = [&](std::optional<std::string> stage1) {
    // The script is captured by value because withStage1's parameter is gone when install runs.
    // The rest are references to things that live as long as the test.
    return [&, stage1] {
      ZipEntries scripts = m_shipped;
      if (stage1) scripts["1.xml"] = *stage1;
      if (!stage1) scripts.erase("1.xml");
      WriteZip(installed, scripts);
    };
  };
  // The file that is no zip ends in the signature of a zip entry after 4096 other bytes, so coming
  // across a signature is not enough to take it for a package.
  const struct {
    std::string_view copy;
    std::function<void()> install;
    std::string_view logged;  // empty for no error
  } kCases[] = {
      {"is no zip", [&] { WriteFile(installed, std::string(4096, '\x5a') + "PK\x03\x04"); },
       "not a usable package"},
      {"lacks stage 1", withStage1(std::nullopt), ""},
      {"holds a stage 1 that is not XML", withStage1(notXml), "\"1\" cannot be read there"},
      {"holds a stage 1 that says it is stage 2", withStage1(otherStage),
       "xmlfiles/1.xml: the script is that of stage 2"},
  };
  const std::string firstLine = FirstLineOf(m_shipped.at("1.xml"));
  for (const auto& [copy, install, logged] : kCases) {
    SCOPED_TRACE(copy);
    // The game is stopped before the package is replaced, so the next start opens the new file.
    Quit();
    install();
    StartToTitle();
    Click("NewGameButton");
    WaitUntil([] { return ObserveStory().has_value(); });
    WaitForLine(firstLine);
    EXPECT_EQ(story().CurrentChapter(), 1);
    // Taken in every round, so an error of one case cannot satisfy the next.
    const auto errors = TakeErrors();
    if (!logged.empty()) EXPECT_THAT(errors, Contains(HasSubstr(logged)));
  }
}

TEST_F(DamagedScriptsTest, WhereNoCopyOfTheStageCanBeReadTheStoryGivesUpWithItsNoticeAndReturnsToTheTitle) {
  ZipEntries scripts = m_shipped;
  scripts["1.xml"] = StageXml(2, "say vntext='downloaded' name='None'", 3);
  // Now the shipped copy has the wrong stage under 1.xml and the installed package cannot be
  // opened at all, so the fallback ends with nothing to play.
  WriteZip(m_shippedCopy.Package(), scripts);
  WriteFile(m_data / "GameDLC/xmlfiles", "not a zip");

  StartToTitle();
  Click("NewGameButton");
  WaitUntil([&] { return Shows(Localized("stageUnreadableMsg")); }, 30, "the notice");
  Click("YesButton");
  WaitForTitle();
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("the script is that of stage 2")));
  // The log is read only after the game has quit, so the lines are looked for in what the finished
  // run left on disk.
  Quit();
  const std::string log = ReadFile(m_data / "Log/Log.txt").value_or("");
  EXPECT_THAT(log, HasSubstr("xmlfiles/1.xml: the script is that of stage 2"));
  EXPECT_THAT(log, HasSubstr("The script of stage 1 is missing or cannot be read"));
}

}  // namespace
}  // namespace hm
