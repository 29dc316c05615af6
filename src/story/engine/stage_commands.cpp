/*
 * Carries out one story command per object. handleVNActions first turns the line's timing and
 * transition into a planned next state, then runs the command, which may alter that plan and
 * answers with a Then. GoOn uses the answer to advance the index, end a replay that has reached
 * its target, change the state, and ask for the next command or queue a timed advance. A replay,
 * either a load or an instant skip, passes through the same commands but leaves out state changes
 * and timers until it ends.
 */
#include "story/engine/stage_commands.h"

#include "engine/core/strings.h"
#include "framework/services/d.h"
#include "framework/services/game_constants.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "media/text/sql_text.h"
#include "stage/effects/camera_shake.h"
#include "state/game_utility.h"
#include "story/achievement_manager.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {
namespace {

// An `autonext` above this means "as soon as the command's transition ends".
constexpr float kLongestAutoNext = 9999;

PopupService& Popups() { return Service::Get<PopupService>(); }
SoundService& Sound() { return Service::Get<SoundService>(); }

// A script cannot ask for a replay state.
std::optional<VNManager::VNManagerState> ParseTransition(std::string_view text) {
  // Case and surrounding blanks do not matter. Any other name gives no state, and the line then
  // keeps its initial plan.
  for (const auto state : {VNManager::IDLE, VNManager::TRANSITION, VNManager::FORCE_TRANSITION}) {
    if (ToLowerAscii(Trim(text)) == ToLowerAscii(VNManager::NameOf(state))) return state;
  }
  return std::nullopt;
}

std::string NotificationText(const std::string& text) {
  if (Service::Get<SqlText>().isGameDefaultLanguage()) return text;
  auto& texts = Service::Get<LocalizationService>();
  const std::vector<std::string> parts = Split(text, '|');
  // Three parts split by '|' are localized one by one; with fewer, the whole text is a single key.
  if (parts.size() < 3) return texts.GetXMLLocalizedText(text);
  const auto part = [&](size_t index) { return texts.GetXMLLocalizedText(Trim(parts[index])); };
  return part(0) + " | " + part(1) + " | " + part(2);
}

}  // namespace

// The plan starts as the story's current state, so a line without a usable transition does not
// move the story to another state.
StageCommands::StageCommands(VNManager& story, const VNItem& item)
    : m_story(story), m_ui(story.UIManager()), m_item(item), m_nextState(story.m_currentState) {}

// Text that is not an integer counts as 0.
int32_t StageCommands::Integer(std::string_view text) { return ParseInt(text).value_or(0); }

void StageCommands::handleVNActions() {
  m_ui.ToggleUI(true);
  m_story.m_currentAction = m_item.id;
  m_story.m_currentStageLineIndex = m_item.vnidx;
  m_story.m_currentSayType = VNManager::VNSayType::NotSay;
  // Must come before Run, because commands may override the timer and the planned state that are
  // set here.
  ReadAttributes();
  m_ui.StopTalking();
  // Settled before Run, since GoToChapter and GameOver already need to know whether this line is
  // the target of the load.
  m_reached = Loading() && m_item.vnidx == m_story.m_loadingDataTargetIndex;
  if (m_reached) D::Log(fmt::format("done loading:{}", m_item.vnidx));
  GoOn(Run());
}

void StageCommands::ReadAttributes() {
  if (Replaying()) {
    // A replay sets no timer and plans no state. It just notes that the line would have moved on
    // by itself, which GoOn needs if the replay ends on this very line.
    m_continues = m_item.autonext != 0 || !m_item.transition.empty();
    return;
  }
  m_timed = m_item.autonext != 0;
  const auto state = m_item.transition.empty() ? std::nullopt : ParseTransition(m_item.transition);
  // While skipping, a transition other than FORCE_TRANSITION is ignored. Returning here also means
  // that a very large `autonext` gets its special meaning only together with an accepted
  // transition.
  if (!state || (Skipping() && state != FORCE_TRANSITION)) return;
  m_nextState = *state;
  // An `autonext` of 2 stays a timer of 2; with 10000 the timer is dropped and the end of the
  // transition moves the story on.
  if (m_item.autonext > kLongestAutoNext) {
    m_timed = false;
    m_story.m_isAutoNextAfterTransition = true;
  }
}

void StageCommands::GoOn(Then then) {
  // The command has already sent the story elsewhere, so the index and state now belong to the new
  // place and must not be touched.
  if (then == Then::Left) return;
  ++m_story.m_currentStageIndex;
  // Ending the replay before the test below lets the target line finish like a normally played
  // one.
  if (m_reached) EndReplay();
  if (Replaying()) return m_story.NextCommandReceived();

  // The plan may still hold the replay state copied at construction. Setting it again would put
  // the story back into the replay that has just ended.
  if (m_nextState == LOADING_GAME_DATA || m_nextState == INSTANT_SKIP) m_nextState = IDLE;
  // The name is added before changeState runs, so the list already holds it when the state becomes
  // FORCE_TRANSITION.
  if (m_nextState == FORCE_TRANSITION) m_story.m_forceTransitionAction.emplace_back(ActionName(m_item.id));
  m_story.changeState(m_nextState);
  // Stay goes on only if the line was noted as continuing by itself; Wait does not go on from here
  // in either case.
  if (then == Then::Continue || (then == Then::Stay && m_continues)) m_story.NextCommandReceived();
  // While skipping, a timer is kept only for a forced transition.
  if (m_timed && (!Skipping() || m_nextState == FORCE_TRANSITION)) {
    m_story.m_timedAdvancesToStart.push_back({m_item.autonext, m_item.id});
  }
}

void StageCommands::EndReplay() {
  // Does nothing outside a replay, so a command may end the replay early and GoOn may still call
  // this afterwards.
  if (Replaying()) Loading() ? m_story.doneLoadingGameData() : m_story.doneInstantSkip();
}

// For a command that could not start what the story would have waited for. No completion would
// arrive, so the planned state, the timer and the automatic advance are all cleared, and the story
// goes straight on.
StageCommands::Then StageCommands::WithoutWaiting() {
  m_nextState = IDLE;
  m_timed = false;
  m_story.m_isAutoNextAfterTransition = false;
  return Then::Continue;
}

// Answers Wait rather than Stay, so that GoOn does not ask for the next command even when the line
// was noted as continuing by itself.
StageCommands::Then StageCommands::Forced() {
  m_nextState = FORCE_TRANSITION;
  return Then::Wait;
}

// Commands that are one call and always continue are here in full.
StageCommands::Then StageCommands::Run() {
  const VNItem& it = m_item;
  // Passed on to the UI calls that treat a replay differently. The character animation and the
  // camera shake are left out of a replay altogether.
  const bool forced = Replaying();
  // clang-format off
  switch (it.id) {
    using enum VNActions;
    case say:                  return Say();
    case question:             return Question();
    case quicktime:            return Quicktime();
    case charadd:              return CharAdd();
    case else_:                return Else();
    case conditionend:         return ConditionEnd();
    case gotochapter:          return GoToChapter();
    case bgchange:             return BGChange();
    case fadeout: case fadein: return Fade();
    case wait:                 return WaitSeconds();
    case playsound:            return PlaySound();
    case changebgm:            return ChangeBGM();
    case playsoundloop:        return PlaySoundLoop();
    case stopsoundloop:        return StopSoundLoop();
    case bgmove:               return BGMove();
    case bgscale:              return BGScale();
    case gameover:             return GameOver();
    case checkpoint:           return Checkpoint();
    case achievement:          return Achievement();
    case addphonecall:         return AddPhoneCall();
    case playeffects:          return PlayEffects();
    case unlockjournal:        return UnlockJournal();
    case playvoice:            return PlayVoice();
    case unlockbranchtreenode: return UnlockBranchTreeNode();
    case showgamenotification: return ShowGameNotification();
    case showingametitle:      return ShowInGameTitle();
    // Nothing is done for the choice itself; Stay keeps the story on it unless the line continues
    // by itself.
    case choice:               return Then::Stay;

    case none:               break;
    case condition:          m_story.handleCondition(it.Value); break;
    case setvariable:        GameUtility::ParseAndSetValues(Split(it.Value, '_'), Loading()); break;
    case charmove:           m_ui.CharMove(it.Value, it.speed, it.posX, it.posY, forced); break;
    case chardel:            m_ui.DestroySprite(it.Value, forced); break;
    case charscale:          m_ui.CharScale(it.Value, it.size, it.speed, forced); break;
    case charemote:          m_ui.CharEmote(it.name, it.Value); break;
    case charanim:           if (!forced) m_ui.CharAnim(it.name, it.Value); break;
    case chardirection:      m_ui.CharDirection(it.name, Integer(it.Value)); break;
    case charchangearm:      m_ui.CharChangeArm(it.name, it.Value, forced); break;
    case charchangepose:     m_ui.CharChangePose(it.name, it.Value, forced); break;
    case eyeanim:            m_ui.CharChangeEye(it.name, Integer(it.Value)); break;
    case portraitchange:     m_ui.PortraitChange(it.name, it.Value); break;
    case bgaction:           m_ui.BGAction(Integer(it.Value)); break;
    case camerashake:        if (!forced) m_story.m_cameraShakeScript->DoShake(it.speed, it.size); break;
    case removephonecall:    m_ui.SetPhoneCallOff(forced); break;
    case addfocusobject:     m_ui.SetFocusObjectOn(it.Value); break;
    case removefocusobject:  m_ui.SetFocusObjectOff(); break;
    case galleryunlock:      GameUtility::GetGameData().setGalleryUnlocked(it.Value); break;
    case unlockending:       GameUtility::GetGameData().setEndingUnlocked(it.Value); break;
    case unlockrelationship: GameUtility::GetGamePlayer().unlockRelationship(Integer(it.Value)); break;
    // An unknown command is logged and passed over, with its timer and transition cleared, so that
    // one bad line does not hold up the story.
    default:                 D::Error(fmt::format("Line {} has the unknown command {}", it.vnidx, int32_t(it.id)));
                             return WithoutWaiting();
  }
  // clang-format on
  return Then::Continue;
}

StageCommands::Then StageCommands::CharAdd() {
  const std::string& key = m_item.Value;
  // The sprite is placed, scaled and turned only if it was added. Speed 0 and the forced flag
  // apply to the setup even outside a replay.
  if (m_ui.CharAdd(key, m_item.armpose, m_item.animation, m_item.emotion, m_item.eyeanim)) {
    m_ui.CharMove(key, 0, m_item.posX, m_item.posY, true);
    m_ui.CharScale(key, m_item.size, 0, true);
    m_ui.CharDirection(key, m_item.direction);
  }
  return Then::Continue;
}

StageCommands::Then StageCommands::Else() {
  if (m_story.m_conditionLevels.empty()) {
    D::Error("ERROR HIT ELSE BEFORE HAVING CONDITION");
  } else if (m_story.m_conditionLevels.back()) {
    m_story.handleConditionSkip();
  }
  return Then::Continue;
}

StageCommands::Then StageCommands::ConditionEnd() {
  if (m_story.m_conditionLevels.empty()) {
    D::Error("ERROR HIT END BEFORE HAVING CONDITION");
  } else {
    // Drops the innermost level alone, so an enclosing condition keeps its result for its own
    // else.
    m_story.m_conditionLevels.pop_back();
  }
  return Then::Continue;
}

StageCommands::Then StageCommands::GoToChapter() {
  // GoOn returns at once on Left, so a load that ends on this line has to be closed here, before
  // the chapter changes.
  if (m_reached) EndReplay();
  m_story.m_nextStageValue = Integer(m_item.Value);
  m_story.handleNextChapter();
  return Then::Left;
}

StageCommands::Then StageCommands::BGChange() {
  // An empty `variable1` or "1" asks for the faded change. Any other value, such as "0", changes
  // the background directly, in a replay as well.
  if (!m_item.variable1.empty() && m_item.variable1 != "1") {
    m_ui.BGChange(m_item.Value, m_item.size, true);
    return Then::Continue;
  }
  // The faded change is a routine that takes time, and a replay does not wait for it, so the
  // scenery is swapped directly.
  if (Replaying()) {
    m_ui.ChangeScenery(m_item.Value, m_item.size);
    return Then::Continue;
  }
  m_story.StartRoutine(m_story.fadeBGChange(m_item.Value, m_item.size));
  return Forced();
}

// A replay runs behind the cover and lifts it at its end, so it leaves the cover alone.
StageCommands::Then StageCommands::Fade() {
  if (Replaying()) return Then::Continue;
  const KorvAction onEnd = MakeAction(&m_story, &VNManager::FadeFinished);
  // Both fields are set before the fade starts, so they are in place however soon `onEnd` is
  // called.
  m_story.m_awaitedFade = m_item.id;
  m_story.m_behindCover = false;
  m_item.id == VNActions::fadein ? Popups().FadeIn(m_item.speed, onEnd)
                                 : Popups().FadeOut(m_item.speed, onEnd);
  return Then::Stay;
}

StageCommands::Then StageCommands::WaitSeconds() {
  if (Replaying()) return Then::Continue;
  // The wait has one routine handle, so a new wait replaces the earlier one. A value that is not a
  // number waits 0 seconds.
  m_story.RestartRoutine(m_story.m_waitRoutine,
                         m_story.CompleteAfter(ParseFloat(m_item.Value).value_or(0), m_item.id));
  return Then::Stay;
}

StageCommands::Then StageCommands::PlaySound() {
  // Naming a transition makes the story wait for the end of the sound; without one it goes on at
  // once.
  const bool awaited = !m_item.transition.empty();
  if (!Audible()) {
    // No sound is started here, so no completion will come: the automatic advance and the planned
    // state are dropped.
    m_story.m_isAutoNextAfterTransition = false;
    m_nextState = IDLE;
  } else if (!Sound().PlayOneShot(m_item.Value, awaited ? m_story.CompletionAction() : KorvAction())) {
    return WithoutWaiting();
  }
  return awaited ? Then::Stay : Then::Continue;
}

StageCommands::Then StageCommands::ChangeBGM() {
  if (m_item.variable1.empty()) {
    m_story.changeBGM(m_item);
  } else {
    // Nothing changes now. The line is stored for later, and a second one stored before then
    // replaces it.
    m_story.m_QueuedBGMToPlayWhenChangeBG = m_item;
  }
  return Then::Continue;
}

StageCommands::Then StageCommands::PlaySoundLoop() {
  if (Audible()) Sound().playLoopingSound(m_item.Value);
  // The cache is told even when nothing is audible, so its record of the loop stays in step with
  // the script.
  m_story.m_skipModeCache.addLoopingSound(m_item);
  return Skipping() ? Then::Stay : Then::Continue;
}

StageCommands::Then StageCommands::StopSoundLoop() {
  if (Audible()) Sound().stopLoopingSound();
  m_story.m_skipModeCache.removeLoopingSound();
  return Skipping() ? Then::Stay : Then::Continue;
}

StageCommands::Then StageCommands::BGMove() {
  // The story stays until the completion action arrives. If no movement starts there is nothing to
  // wait for, and it goes on.
  const bool moves =
      m_ui.BGMove(m_item.posX, m_item.posY, m_item.speed, m_story.CompletionAction(), Replaying());
  return moves ? Then::Stay : WithoutWaiting();
}

// A replayed scaling still takes its time, and its end must not reach the story that has gone on.
StageCommands::Then StageCommands::BGScale() {
  const bool scales =
      m_ui.BGScale(m_item.size, m_item.speed, Replaying() ? KorvAction() : m_story.CompletionAction());
  return scales ? Then::Stay : WithoutWaiting();
}

StageCommands::Then StageCommands::GameOver() {
  // A load that meets a game over before its target line has missed that line, so the stage is
  // restarted instead of showing the screen.
  if (Loading() && !m_reached) {
    m_story.RestartMissedStage();
    return Then::Left;
  }
  // An instant skip, or a load whose target is this line, ends here so that the screen appears in
  // normal play.
  EndReplay();
  m_story.changeInputMode(NORMAL_MODE);
  // Without this, a timed advance could move the story on behind the game-over screen.
  m_timed = false;
  return m_ui.ShowGameOver() ? Forced() : WithoutWaiting();
}

StageCommands::Then StageCommands::Checkpoint() {
  // Saving during a load would overwrite the checkpoint slot with a half-replayed state.
  if (!Loading()) GameUtility::GetGameStateManager().saveData(GameConstants::GAME_CHECKPOINT_SAVE_SLOT);
  return Then::Continue;
}

StageCommands::Then StageCommands::Achievement() {
  GameData& game = GameUtility::GetGameData();
  // Passing the line again, in a replay or a new playthrough, shows no second toast.
  if (game.isAchivementUnlocked(m_item.variable1)) return Then::Continue;
  game.setAchivementClaimed(m_item.variable1);
  AchievementManager::Announce(Integer(m_item.variable1), m_item.Value, m_item.speed);
  m_story.PlayAchievementSound();
  return Then::Continue;
}

StageCommands::Then StageCommands::AddPhoneCall() {
  const std::vector<std::string> caller = Split(m_item.name, '/');
  // The name needs exactly one '/'. The part before it is localized when needed, and the part
  // after it is handed on as written.
  if (caller.size() == 2) {
    const std::string name =
        IsLocalized() ? Service::Get<LocalizationService>().GetXMLLocalizedText(caller[0]) : caller[0];
    m_ui.SetPhoneCallOn(name, m_item.Value, caller[1], Integer(m_item.variable1), Replaying());
  } else {
    D::Error("ERROR Phonecall Name does not contain a '/'. Value:" + m_item.name);
  }
  return Then::Continue;
}

StageCommands::Then StageCommands::PlayEffects() {
  m_story.changeInputMode(NORMAL_MODE);
  Sound().PlayOneShot("Jumpscare2SFX");
  m_ui.VisualCues();
  return Then::Continue;
}

StageCommands::Then StageCommands::UnlockJournal() {
  // A load unlocks nothing here, but an instant skip still does.
  if (Loading()) return Then::Continue;
  GamePlayer& player = GameUtility::GetGamePlayer();
  player.unlockJournalData(Integer(m_item.Value), Integer(m_item.variable1));
  // Asked after the unlock, so that an entry added by this line can be found.
  if (player.CheckIfNewJournalFound()) m_story.NewJournalFound();
  return Then::Continue;
}

StageCommands::Then StageCommands::PlayVoice() {
  // While skipping, the plan falls back to IDLE and the automatic advance is dropped, so the story
  // is not left waiting on a transition.
  if (Skipping()) {
    m_nextState = IDLE;
    m_story.m_isAutoNextAfterTransition = false;
  }
  return Then::Stay;
}

StageCommands::Then StageCommands::UnlockBranchTreeNode() {
  if (Loading()) return Then::Continue;
  const std::string& chapter = m_item.variable1;
  if (chapter.empty()) D::Error("WARNING CHAPTER MISSING IN UNLOCKING BRANCH TREE NODE");
  GameUtility::GetGamePlayer().unlockBranchTreeNode(chapter, m_item.Value);
  // The node goes into the player's record above and into the game-wide one here. The chapter
  // check below reads the game-wide one, so it has to come last, or the node just reached would
  // still count as locked.
  GameUtility::GetGameData().setBranchTreeIconUnlocked(chapter, m_item.Value);
  D::Log(fmt::format("Chapter {} branch node {} has been unlocked!", chapter, m_item.Value));
  if (AchievementManager::CheckAchievementChapterComplete(chapter)) m_story.PlayAchievementSound();
  return Then::Continue;
}

StageCommands::Then StageCommands::ShowGameNotification() {
  if (Audible()) Popups().ShowToast(NotificationText(m_item.vntext), m_item.Value, m_item.speed);
  return Then::Continue;
}

StageCommands::Then StageCommands::ShowInGameTitle() {
  if (Replaying()) return Then::Continue;
  // The title's completion action moves the story on, so a timer from the line must not do so as
  // well.
  m_timed = false;
  return m_ui.ShowInGameTitle(m_item.Value, m_item.variable1, m_story.CompletionAction()) ? Forced()
                                                                                          : WithoutWaiting();
}

}  // namespace hm
