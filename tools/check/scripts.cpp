/*
 * Reads the stage scripts and checks their commands one by one, without playing the story.
 * ReadScripts has to come first, since CheckScripts needs the whole set: a stage may jump to any
 * other, or read a variable that another sets. A ScriptCheck then walks one stage, moving m_place
 * along so that its small helpers report at the current command. Several helpers simply run the
 * game's own parsers and leave it to ReportLogged to collect what those complain about.
 */
#include "check/checks.h"
#include "engine/core/strings.h"
#include "engine/io/package.h"
#include "framework/assets/vn_chapter_scene_relation.h"
#include "stage/characters/emotions.h"
#include "state/game_utility.h"
#include "story/engine/marked_line.h"
#include "story/engine/vn_manager.h"

namespace hm {
namespace {

using enum Inspection::Texts;

// What stages up to 4 use must ship with the app. From 5 on it may come with the download of the
// stage's story chapter.
constexpr int32_t kLastShippedStage = 4;
// Applies to the spoken lines, questions and choices alone; the other texts need Russian in all
// chapters.
constexpr int32_t kLastRussianChapter = 2;

std::vector<int> LinesOfCommands(std::string_view xml) {
  std::vector<int> lines;
  int line = 1;
  for (size_t i = 0; i < xml.size(); ++i) {
    line += xml[i] == '\n';
    if (xml.substr(i).starts_with("<VNItem")) lines.push_back(line);
  }
  return lines;
}

// Cuts at the first operator character: "trust+2" gives "trust". Without an operator the whole
// text is the name.
std::string AssignedName(std::string_view assignment) {
  return std::string(Trim(assignment.substr(0, assignment.find_first_of("=+-"))));
}

// Gathers names from all stages without regard to order, so a condition passes if its variable is
// set anywhere, even in a later stage.
std::set<std::string> VariablesEverSet(const Scripts& scripts) {
  // Entered by hand because assignments are split at '_', so none of them could ever yield this
  // name.
  std::set<std::string> names{"VN_VAR_SKIP_QUICKTIME"};
  for (const auto& meter : GameUtility::GetRelationshipData().relationshipstatus)
    names.insert(meter.variable);
  for (const auto& [number, script] : scripts) {
    for (const VNItem& item : script.data.items) {
      // A quicktime event sets two names, its own variable and one built from its value: a Value
      // of "Door" adds "gameDataDoor".
      if (item.id == VNActions::quicktime) names.insert({item.variable1, "gameData" + item.Value});
      if (item.id != VNActions::choice && item.id != VNActions::setvariable) continue;
      for (const std::string& assignment :
           Split(item.id == VNActions::choice ? item.variable1 : item.Value, '_')) {
        names.insert(AssignedName(assignment));
      }
    }
  }
  return names;
}

// Checks a single stage. It keeps references to the scripts and the set of variables, so both must
// outlive it. The initialisers of m_place and m_dueBy read m_script and m_storyChapter, which
// therefore have to be declared before them.
class ScriptCheck {
 public:
  ScriptCheck(Inspection& inspection, const Scripts& scripts, const std::set<std::string>& variables,
              int32_t number)
      : m_inspection(inspection),
        m_scripts(scripts),
        m_variables(variables),
        m_script(scripts.at(number)),
        m_place(m_script.file),
        m_storyChapter(VNChapterSceneRelation::GetChapterForScene(number)),
        m_dueBy(number <= kLastShippedStage ? Inspection::kShipped : m_storyChapter) {
    Expect(m_script.data.Chapter == number, "Chapter is not the file's number");
  }

  // Problems of the stage's header are reported at the file, those in the loop at the command in
  // hand.
  void Run() {
    const VNStageData& data = m_script.data;
    if (!data.Title.empty()) Text(Interface, ToLowerAscii(data.Title) + "Text");
    Text(Interface, ToLowerAscii(data.ChapterName) + "Text");
    Background(data.Background);
    Music(data.BGM);
    Stage(data.NextChapter);

    std::set<int32_t> ids;
    for (size_t i = 0; i < data.items.size(); ++i) {
      m_place = m_script.PlaceOf(i);
      Expect(ids.insert(data.items[i].vnidx).second, "its idx is used twice");
      Structure(i);
      Names(data.items[i]);
      // Comes after both checks of a command and before m_place moves on, so that what the parsers
      // logged lands on the right command.
      m_inspection.ReportLogged(m_place);
    }
    // m_place still names the last command here, so the problem is reported at the end of the
    // stage.
    Expect(m_openBlocks.empty(), "a condition is never closed");
  }

 private:
  // Must be called for the commands in order, because m_openBlocks carries the nesting from one
  // call to the next.
  void Structure(size_t index) {
    using enum VNActions;
    const std::vector<VNItem>& items = m_script.data.items;
    const VNItem& item = items[index];
    const bool last = index + 1 == items.size();
    if (item.id == question) Expect(!last && items[index + 1].id == choice, "the question has no choices");
    if (item.id == choice) {
      // Choices have to follow their question without a gap: question, choice, choice passes,
      // while a choice behind a say is reported.
      Expect(index > 0 && (items[index - 1].id == question || items[index - 1].id == choice),
             "the choice has no question");
      Expect(!last, "a choice cannot be a stage's last command");
    }
    if (item.id == condition) m_openBlocks.push_back(false);
    if ((item.id == else_ || item.id == conditionend) &&
        Expect(!m_openBlocks.empty(), "there is no open condition")) {
      if (item.id == conditionend) return m_openBlocks.pop_back();
      Expect(!m_openBlocks.back(), "the block has two else branches");
      // A condition pushes false and its first else turns that to true, so a second else in the
      // same block is noticed.
      m_openBlocks.back() = true;
    }
    if (!item.transition.empty()) {
      const std::string state = ToLowerAscii(item.transition);
      Expect(state == "idle" || state == "transition" || state == "force_transition",
             "its transition names no state");
    }
  }

  // Sends each name in a command to the helper that knows where it must exist. Commands without a
  // name to look up reach the default, which only asks that the command is known. A new command
  // that names content needs a case of its own, or its names go unchecked.
  void Names(const VNItem& it) {
    // clang-format off
    switch (it.id) {
      using enum VNActions;
      case say:                  Line(it); Speaker(it); break;
      case question:             Line(it); break;
      case choice:               Line(it); if (it.hasVariable1) Assignments(it.variable1); break;
      case condition:            Condition(it.Value); break;
      case setvariable:          Assignments(it.Value); break;
      // Text that is no number becomes 0 and is then looked up as stage 0.
      case gotochapter:          Stage(ParseInt(it.Value).value_or(0)); break;
      case charadd:              Character(it); break;
      case charemote:            Animation(it.Value); break;
      case charchangearm:        Animation(ArmAnimationName(it.Value)); break;
      case charchangepose:       Animation(IdleAnimationName(it.Value)); break;
      case portraitchange:       Portrait(it.Value); break;
      case bgchange:             Background(it.Value); Expect(it.size > 0, "the background has no size"); break;
      case changebgm:            Music(it.Value); break;
      case playsound:
      case playsoundloop:        Asset("sounds", it.Value); break;
      // The sound is the same whatever the command's value says.
      case playeffects:          Asset("sounds", "Jumpscare2SFX"); break;
      case quicktime:            NeedTemplate(m_inspection, m_place, "uilayers/QuicktimeEvents/" + it.Value, m_dueBy); break;
      case addfocusobject:       Asset("itemsprites", it.Value); break;
      // The value counts up to its first '/', or whole if it has none.
      case addphonecall:         Shared(it.Value.substr(0, it.Value.find('/'))); Shared(it.name); break;
      case showgamenotification: Shared(it.Value); Notification(it.vntext); break;
      case achievement:          Shared(it.Value); break;
      default:                   Expect(!ActionName(it.id).empty(), "there is no such command");
    }
    // clang-format on
  }

  void Line(const VNItem& item) {
    // Called for what it logs; Run turns that into problems.
    MarkedLine(item.vntext).LogStrayMarkers();
    Text(Story, item.Value, m_storyChapter <= kLastRussianChapter);
  }

  void Speaker(const VNItem& item) {
    if (item.name != "None") Text(Data, item.name);
    // Without this variable a line has neither a voice clip nor a portrait to look for.
    if (item.variable1.empty()) return;
    Asset(ToLowerAscii(VNChapterSceneRelation::GetChapterNameForScene(m_script.data.Chapter)) + "vf",
          item.Value);
    // The portrait is the second part, so "a/b" asks for "b" and "a" alone asks for none.
    if (const auto parts = Split(item.variable1, '/'); parts.size() > 1) Portrait(parts[1]);
  }

  void Character(const VNItem& item) {
    NeedTemplate(m_inspection, m_place, "CharacterTemplates/" + item.Value, m_dueBy);
    Animation(ArmAnimationName(item.armpose));
    Animation(IdleAnimationName(item.animation));
    Animation(item.emotion);
    Expect(item.size > 0 && item.direction != 0,
           "without a size and a direction the character cannot be seen");
  }

  void Condition(const std::string& text) {
    // Splits at '&' if there is one, otherwise at '|'. "trust>3&key=1" becomes "trust>3" and
    // "key=1".
    for (const std::string& term : Split(text, text.find('&') != text.npos ? '&' : '|')) {
      // The answer is ignored; the call is made for the errors that it logs about a malformed
      // term.
      GameUtility::parseAndCheckCondition(term);
      const size_t split = std::min(term.find_first_of("<>="), term.size() - 1);
      // Either side may be a number or a variable: of "trust>3", "3" parses and "trust" must be
      // among the names ever set.
      for (const std::string& side : {term.substr(0, split), term.substr(split + 1)}) {
        Expect(ParseInt(side) || m_variables.contains(std::string(Trim(side))),
               fmt::format("nothing sets \"{}\"", side));
      }
    }
  }

  void Notification(const std::string& text) {
    const std::vector<std::string> parts = Split(text, '|');
    // With fewer than three parts the whole text is one key. Otherwise the first three are keys of
    // their own, and further parts are not looked up.
    if (parts.size() < 3) return Text(Data, text);
    for (size_t i = 0; i < 3; ++i) Text(Data, Trim(parts[i]));
  }

  // The credits and the end scene are valid targets though they need no script.
  void Stage(int32_t number) {
    Expect(m_scripts.contains(number) || number == VNManager::kCredits || number == VNManager::kEndScene,
           fmt::format("there is no stage {}", number));
  }

  void Animation(const std::string& name) {
    // Built on the first call and shared by all stages.
    static const std::vector<std::string> kContract = RequiredCharacterAnimations();
    Expect(std::ranges::find(kContract, name) != kContract.end(),
           fmt::format("characters have no \"{}\"", name));
  }

  void Assignments(const std::string& text) { GameUtility::ParseAndSetValues(Split(text, '_'), true); }
  void Background(const std::string& name) {
    NeedTemplate(m_inspection, m_place, BackgroundTemplate(name), m_dueBy);
  }
  void Asset(std::string_view package, std::string_view name) {
    m_inspection.NeedAsset(m_place, package, name, m_dueBy);
  }
  // Keeps what follows the last '/': "a/b/c" asks for "c". Without a slash rfind gives npos, and
  // adding 1 wraps to 0, which keeps the whole path.
  void Shared(std::string_view path) { Asset("sharedassets", path.substr(path.rfind('/') + 1)); }
  // Silence may be written as an empty name or "None". Portrait accepts only "None", so an empty
  // portrait is looked up like any other name.
  void Music(const std::string& name) {
    if (!name.empty() && name != "None") Asset("sounds", name);
  }
  void Portrait(const std::string& name) {
    if (name != "None") Asset("portraits", name);
  }
  void Text(Inspection::Texts texts, std::string_view key, bool inRussian = true) {
    m_inspection.NeedText(m_place, texts, key, inRussian);
  }

  // Hands the condition back so that a caller can stop where going on makes no sense.
  bool Expect(bool holds, std::string_view problem) {
    if (!holds) m_inspection.Report(m_place, problem);
    return holds;
  }

  Inspection& m_inspection;
  const Scripts& m_scripts;
  const std::set<std::string>& m_variables;
  const Script& m_script;
  std::string m_place;
  int m_storyChapter;
  // The latest chapter whose download may bring this stage's content, or kShipped.
  int m_dueBy;
  std::vector<bool> m_openBlocks;  // Whether each has had its else.
};

}  // namespace

Scripts ReadScripts(Inspection& inspection) {
  Scripts scripts;
  // Throws if the content has no such package, as nothing could be checked without it.
  Package& package = *inspection.Packages().at("xmlfiles");
  for (const std::string& name : package.Names(".xml")) {
    const auto number = ParseInt(name);
    // Files whose names are not numbers are no stages and are left out.
    const auto text = number ? package.Load<TextAsset>(name) : nullptr;
    if (!text) continue;
    // A script that does not parse gets no entry, so jumps to its number are reported as well.
    if (auto data = VNStageData::Parse(text->text, text->origin)) {
      scripts[*number] = {std::move(*data), text->origin, LinesOfCommands(text->text)};
    }
    inspection.ReportLogged(text->origin);
  }
  return scripts;
}

void CheckScripts(Inspection& inspection, const Scripts& scripts) {
  const std::set<std::string> variables = VariablesEverSet(scripts);
  for (const auto& [number, script] : scripts) ScriptCheck(inspection, scripts, variables, number).Run();
}

}  // namespace hm
