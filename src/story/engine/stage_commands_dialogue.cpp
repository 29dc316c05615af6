// The three commands that turn to the player: a line, a question and a minigame.

#include "engine/core/strings.h"
#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/text/unicode.h"
#include "framework/assets/vn_chapter_scene_relation.h"
#include "framework/services/d.h"
#include "framework/services/game_constants.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "media/text/sql_text.h"
#include "state/game_utility.h"
#include "story/engine/stage_commands.h"
#include "story/engine/story_logic.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {
namespace {

constexpr float kAutoSaveInterval = 10;

// Finds the first limit that is not below the character count and steps that far from
// NarrationTalkBarely: 10 characters give index 0, 11 give index 1, NarrationTalkTiny, and more
// than 200 give index 5, NarrationTalkSuperLong. The narration values of VNSayType must therefore
// stay consecutive and in this order.
VNManager::VNSayType NarrationType(std::string_view text) {
  constexpr int kLongestOfType[] = {10, 50, 100, 150, 200};
  const auto longer = std::ranges::lower_bound(kLongestOfType, CountCharacters(text)) - kLongestOfType;
  return static_cast<VNManager::VNSayType>(static_cast<int>(VNManager::VNSayType::NarrationTalkBarely) +
                                           longer);
}

}  // namespace

// A chapter without a translation falls back to the script's own text, whatever language the
// player has chosen.
bool StageCommands::IsLocalized() const {
  const auto& texts = Service::Get<SqlText>();
  return !texts.isGameDefaultLanguage() &&
         texts.isCurrentChapterLocalized(
             VNChapterSceneRelation::GetChapterForScene(m_story.m_currentChapter));
}

std::string StageCommands::TextOf(const VNItem& item) const {
  return IsLocalized() ? Service::Get<LocalizationService>().GetLocalizedVNText(item.Value) : item.vntext;
}

// The unread check has to come before the line is marked as read; after it, the line would count
// as read and no skip would stop here.
StageCommands::Then StageCommands::Say() {
  StopSkippingIfUnread();
  GameUtility::GetGameData().setTextAsRead(std::to_string(m_story.m_currentChapter),
                                           std::to_string(m_item.vnidx));

  const std::string text = TextOf(m_item);
  std::string speaker = m_item.name;
  if (speaker != "None" && IsLocalized())
    speaker = Trim(Service::Get<LocalizationService>().GetXMLLocalizedText(speaker));
  m_ui.StartSentence(text, speaker);

  const std::vector<std::string> portrait = Split(m_item.variable1, '/');
  // A variable1 of the form key/portrait makes the line speech: "a/b" gives key "a" and portrait
  // "b". With fewer than two parts the line is narration, and Narrate hands the whole of variable1
  // to the voice call.
  portrait.size() >= 2 ? Speak(text, speaker, portrait[0], portrait[1]) : Narrate(text);
  if (!Replaying() && m_story.m_autoSaveTimer > kAutoSaveInterval) AutoSave();
  m_nextState = TRANSITION;
  return Then::Wait;
}

// Covers skip mode and the instant skip, but not the replay of a saved game, which passes unread
// lines freely. A nonzero SkipText preference lets skips do so too.
void StageCommands::StopSkippingIfUnread() {
  if (!Skipping() && m_story.m_currentState != INSTANT_SKIP) return;
  if (m_story.engine().prefs().GetInt(PrefKey("SkipText")) != 0 ||
      GameUtility::GetGameData().isTextAlreadyRead(std::to_string(m_story.m_currentChapter),
                                                   std::to_string(m_item.vnidx))) {
    return;
  }
  EndReplay();
  m_story.changeInputMode(NORMAL_MODE);
  Service::Get<PopupService>().ShowToast(Localized("unreadTextFoundToast"), "GameNotification/Circle_Novel",
                                         3);
}

void StageCommands::Speak(const std::string& text, const std::string& speaker, const std::string& key,
                          const std::string& portrait) {
  m_ui.PortraitChange(key, portrait);
  if (Audible()) m_ui.charTalk(key, m_item.Value, Integer(m_item.emotion));
  m_story.AddLineToBacklogData(
      {VNBackLogData::Type::Speech, VNManager::changeTags(text), speaker, m_item.Value, key});
  m_story.m_currentSayType = VNManager::VNSayType::NormalTalk;
}

void StageCommands::Narrate(const std::string& text) {
  m_story.AddLineToBacklogData({VNBackLogData::Type::Narration, VNManager::changeTags(text)});
  m_ui.PortraitChange("None", "None");
  // Only the line that a replay ends on is ever read, so the others need not be measured.
  if (!Replaying() || m_reached) m_story.m_currentSayType = NarrationType(text);
  if (Audible() && !m_item.variable1.empty())
    Service::Get<SoundService>().PlayVoice(m_item.Value, m_item.variable1);
}

void StageCommands::AutoSave() {
  D::Log("AUTO SAVING...");
  // Reset before the write, so a failed save is tried again after another full interval and not on
  // the next line.
  m_story.m_autoSaveTimer = 0;
  constexpr int32_t kSlot = GameConstants::GAME_AUTOSAVE_SAVE_SLOT;
  GameStateManager& saves = GameUtility::GetGameStateManager();
  // The label is what offers Continue, so it follows the file and is written as soon as it is new.
  const auto label = [&saves](bool written) {
    GameData& game = GameUtility::GetGameData();
    if (!written || !game.getSaveData(kSlot).empty()) return;
    game.setSaveData(kSlot, GameConstants::GAME_AUTOSAVE_SLOT_LABEL);
    saves.PersistSavesData();
  };
  saves.PersistData(GameStateManager::SaveDataType::PlayerData, kSlot, {&saves, label});
}

// Reading the choices moves the position past them, so the story goes on from the last choice
// whichever way the question ends.
StageCommands::Then StageCommands::Question() {
  const VNQuestion question{TextOf(m_item), m_item.vnidx, parseQuestionChoices()};
  const auto skipQuestion = [this](std::string_view problem) {
    D::Error(fmt::format("The question at line {} of stage {} {}", m_item.vnidx, m_story.m_currentChapter,
                         problem));
    // Advance refuses to go on while the state is IDLE and the current action is a question, so a
    // question that is not shown has to clear the action or the story would stand still.
    m_story.m_currentAction = VNActions::none;
    return WithoutWaiting();
  };
  if (question.choices.empty()) return skipQuestion("has no choices");

  m_ui.PortraitChange("None", "None");
  m_story.AddLineToBacklogData({VNBackLogData::Type::Question, VNManager::changeTags(question.questionText)});
  m_story.changeInputMode(NORMAL_MODE);

  if (Loading() && !m_reached) {
    // A missing answer becomes -1 and takes the same path as one out of range: with three choices,
    // 0 to 2 are used as stored, while -1 or 3 is replaced.
    int32_t answer = m_story.m_tempChoiceCache.Find(m_item.vnidx).value_or(-1);
    if (answer < 0 || answer >= question.getChoiceAmount()) {
      // Kept, so that a later save of this stage replays the same way.
      answer = m_story.engine().random().Range(0, question.getChoiceAmount());
      m_story.m_tempChoiceCache.Set(m_item.vnidx, answer);
    }
    m_story.QuestionChoose(answer, question, true);
    return Then::Continue;
  }

  // Reached by an instant skip, which thus ends at a question, and by a load whose saved command
  // is this one.
  EndReplay();
  m_story.m_waitRoutine.Stop();
  if (!m_ui.QuestionPopup(question, false)) return skipQuestion("cannot be shown");
  // Only the answer moves the story on.
  WithoutWaiting();
  return Then::Wait;
}

// Leaves the position on the last choice.
std::vector<VNQuestion::VNChoice> StageCommands::parseQuestionChoices() {
  std::vector<VNQuestion::VNChoice> choices;
  for (const VNItem& choice : ChoicesOf(m_story.m_currentStageData->items, m_story.m_currentStageIndex)) {
    choices.push_back(
        {TextOf(choice), choice.hasVariable1 ? Split(choice.variable1, '_') : std::vector<std::string>()});
  }
  // With the question at 7 and three choices the position becomes 10, the last choice; with none
  // it stays at 7. A second call would start from the last choice and find nothing.
  m_story.m_currentStageIndex += choices.size();
  return choices;
}

StageCommands::Then StageCommands::Quicktime() {
  const auto cached = m_story.m_tempChoiceCache.Find(m_item.vnidx);
  // Unlike a question, the saved command itself is replayed when its result is already stored, so
  // a finished minigame is not played twice. Without a stored result there, it goes on as in
  // normal play.
  if (Loading() && (!m_reached || cached)) {
    // A result that is missing or outside 0 to Skipped counts as Skipped.
    const bool isResult = cached && *cached >= 0 && *cached <= static_cast<int32_t>(QuicktimeStatus::Skipped);
    m_story.QuicktimeResolve(isResult ? static_cast<QuicktimeStatus>(*cached) : QuicktimeStatus::Skipped,
                             m_item, true, false);
    return Then::Continue;
  }

  if (m_story.engine().prefs().GetInt(PrefKey("SkipQuickTime")) == 1) {
    Service::Get<PopupService>().ShowToast(
        Localized("qteSkipAutoToast") + '\n' + Localized("pressTabToSkipToast"),
        "GameNotification/Circle_QTE", 2);
  } else {
    // First, so that the sounds the story resumes do not cut the minigame's own.
    EndReplay();
    m_story.changeInputMode(NORMAL_MODE);
    m_timed = false;
    if (m_ui.StartQuicktime(m_item)) return Forced();
  }
  // Also reached when the minigame could not start. No completion is asked for, since
  // WithoutWaiting lets the story go on.
  m_story.QuicktimeResolve(QuicktimeStatus::Skipped, m_item, false, false);
  return WithoutWaiting();
}

}  // namespace hm
