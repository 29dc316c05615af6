// The texts as a player meets them, in every language: none is missing, and none outgrows its box.
#include <regex>

#include "engine/io/files.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "media/text/localization_service.h"
#include "story/engine/marked_line.h"
#include "support/story_test.h"

namespace hm {
namespace {

using enum SqlText::Language;
// English comes first because the key test compares the later languages with the English text it
// has kept.
constexpr SqlText::Language kLanguages[] = {ENGLISH, TRADITIONALCHINESE, SIMPLIFIEDCHINESE, RUSSIAN};

class TextsTest : public StoryTest {
 protected:
  // Collects the commands of the shipped stages straight from their package, without playing them.
  // Entries whose names are not numbers are passed over, and a stage that does not parse throws at
  // value() and so fails the test.
  static std::vector<VNItem> EveryCommand() {
    std::vector<VNItem> commands;
    const auto shipped = Package::Open(BuildFolder() / "assets/Android/xmlfiles");
    for (const std::string& name : shipped->Names()) {
      if (!ParseInt(name)) continue;
      const VNStageData stage = VNStageData::Parse(shipped->Load<TextAsset>(name)->text, name).value();
      commands.insert(commands.end(), stage.items.begin(), stage.items.end());
    }
    return commands;
  }

  // By the way the code spells a key: in a call of its own, or ending as keys do.
  static std::set<std::string> KeysInTheCode() {
    // One of the two groups is empty in any match, so joining them gives the key. A call such as
    // Localized("x") fills the first; a bare "qte1Toast" or "DONE_TEXT" fills the second.
    const std::regex key(
        R"re((?:Localized|GetLocalizedText)\("(\w+)"\)|"([a-z]\w+(?:Msg|Toast)|[A-Z_]+_TEXT)")re");
    std::set<std::string> keys;
    for (const auto& file : std::filesystem::recursive_directory_iterator(HOLLOWMERE_SOURCE_FOLDER)) {
      if (file.path().extension() != ".cpp") continue;
      const std::string code = ReadFile(file.path()).value();
      for (std::sregex_iterator match(code.begin(), code.end(), key), end; match != end; ++match)
        keys.insert(match->str(1) + match->str(2));
    }
    return keys;
  }
};

TEST_F(TextsTest, EveryKeyInTheCodeHasATextInEveryLanguage) {
  Boot();
  const std::set<std::string> keys = KeysInTheCode();
  // Guards against a pattern or folder that finds nothing, with which the loop below would pass
  // without looking at a text.
  ASSERT_THAT(keys, testing::IsSupersetOf({"qte1Toast", "noInternetMsg", "DONE_TEXT"}));
  for (const std::string& key : keys) {
    std::string english;
    for (const auto language : kLanguages) {
      Service::Get<SqlText>().ChangeLanguage(language);
      const std::string text = Localized(key);
      // A text that equals its key or the English one counts as missing. While English itself is
      // looked at, `english` is still empty.
      EXPECT_THAT(text, testing::Not(testing::AnyOf("", key, english))) << key << " in " << int(language);
      if (language == ENGLISH) english = text;
    }
  }
}

TEST_F(TextsTest, EveryLineQuestionAndAnswerFitsItsBoxAtFullSize) {
  // A story of one question puts real line and answer boxes on the screen; their texts are then
  // swapped for the words of each command.
  Stage(1, "question vntext='Which?'\nchoice vntext='This'\nchoice vntext='That'");
  NewGame();
  WaitUntil([&] { return HasControl("Choice0"); });
  Text& line = *scene().Find("DialogueBox")->Find("Line")->GetComponent<Text>();
  Text& answer = *scene().Find("Choice0")->GetComponentInChildren<Text>();
  // A line is measured against the height of its parent, an answer against its own rectangle.
  const float lineRoom = line.Owner().Parent()->GetComponent<RectTransform>()->Size().y;

  const std::vector<VNItem> commands = EveryCommand();
  for (const auto language : kLanguages) {
    Service::Get<SqlText>().ChangeLanguage(language);
    for (const VNItem& item : commands) {
      const bool isAnswer = item.id == VNActions::choice;
      if (!isAnswer && item.id != VNActions::say && item.id != VNActions::question) continue;
      // English words stand in the command itself; for the other languages they are looked up by
      // its Value.
      const std::string words = language == ENGLISH
                                    ? item.vntext
                                    : Service::Get<LocalizationService>().GetLocalizedVNText(item.Value);
      Text& box = isAnswer ? answer : line;
      box.SetText(MarkedLine(words).tagged);
      EXPECT_LE(box.PreferredHeight(), isAnswer ? answer.rect().Size().y : lineRoom)
          << item.Value << ": " << words;
    }
  }
}

TEST_F(TextsTest, ACallerIsNamedInTheLanguageOfTheLines) {
  Stage(1,
        "addphonecall name='Grandad/CallerGrandad' variable1='1' : IsabellaPhone\nsay name='None' : CH1S30");
  Boot();
  // Set before the game begins, so that the call is already made in Russian.
  Service::Get<SqlText>().ChangeLanguage(RUSSIAN);
  NewGame();
  EXPECT_TRUE(Shows("Дедушка"));
}

}  // namespace
}  // namespace hm
