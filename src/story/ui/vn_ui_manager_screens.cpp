// What opens over the story: the story's own popups, and the screens of the side bar.

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/io/workers.h"
#include "engine/render/graphics.h"
#include "framework/services/game_constants.h"
#include "framework/services/local_path.h"
#include "media/popups/popup_service.h"
#include "media/scenes/scene_service.h"
#include "media/text/localization_service.h"
#include "stage/minigames/vn_quicktime_event_control.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {
namespace {

using enum VNPopupScreen;

// Both sides of the capture are divided by this before it is stored, so 1920 by 1080 becomes 240
// by 135.
constexpr int kScreenshotReduction = 8;

PopupService& Popups() { return Service::Get<PopupService>(); }

void ReturnToTitle(const KorvArgs&) {
  Popups().ForceTransitionBlocking(true);
  Service::Get<SceneService>().Restart("");
}

}  // namespace

// Registers a popup as the story's own, which is how CloseScreen knows to spare it. Entries whose
// object is gone read as null and are swept out first, so the list does not grow. A null popup is
// not stored and gives false, which the callers pass on as their own answer.
bool VNUIManager::KeepStoryPopup(Object* popup) {
  std::erase(m_storyPopups, nullptr);
  if (popup) m_storyPopups.emplace_back(popup);
  return popup != nullptr;
}

// The dialogue is hidden and emptied before the popup is asked for, so it stays that way even when
// the answer is false.
bool VNUIManager::StartQuicktime(const VNItem& p_item) {
  ToggleUI(false);
  EmptyText();
  m_quickTimeObject = Popups().ShowQuickTimeEvent(p_item);
  return m_quickTimeObject && KeepStoryPopup(&m_quickTimeObject->Owner());
}

void VNUIManager::SkipQuickTime() {
  Popups().ShowToast(Localized("qteSkipToast"), "GameNotification/Circle_QTE", 2);
  if (m_quickTimeObject) m_quickTimeObject->OnQuickTimeEnd(QuicktimeStatus::Skipped);
}

// Only the player's screen is closed here; popups that the story opened earlier stay.
bool VNUIManager::ShowGameOver() {
  DestroyPopupContent();
  return KeepStoryPopup(Popups().ShowGameOverCanvas());
}

bool VNUIManager::ShowInGameTitle(std::string_view text, std::string_view subtext, KorvAction callback) {
  return KeepStoryPopup(Popups().ShowInGameTitleCanvas(text, subtext, std::move(callback)));
}

void VNUIManager::HandleOpeningCredits() {
  ToggleUI(false);
  // With no credits to show, the callback is run by hand with true, so the story goes on as if
  // they had been watched to the end.
  if (!Popups().ShowCreditsCanvas(MakeAction(this, &VNUIManager::CreditsCallback), false))
    CreditsCallback({true});
}

// Only those who watch the credits to their end get the stage after them.
void VNUIManager::CreditsCallback(const KorvArgs& param) {
  // A missing argument counts as false, so it ends the game scene too.
  if (!param.GetOr(0, false)) return Service::Get<SceneService>().EndGameSceneScreen(true);
  m_story->NextStageValue(VNManager::kStageAfterCredits);
  ResumeStory();
}

void VNUIManager::HandleOpeningVideo() {
  ToggleUI(false);
  if (Hooks().cacheReview) Hooks().cacheReview();
  if (!Popups().ShowVideoCanvas("openingsmall", MakeAction(this, &VNUIManager::OpeningVideoCallback)))
    OpeningVideoCallback();
}

void VNUIManager::OpeningVideoCallback() { StartRoutine(AskForReview()); }

// Both answers lead to ResumeStory: a refusal directly, a consent through showReview, which gets
// `resume` as its done action, or at once when that hook is empty. If the question cannot be
// shown, the story resumes here; otherwise the UI that HandleOpeningVideo hid would stay hidden.
Routine VNUIManager::AskForReview() {
  co_await EndOfFrame();
  const KorvAction resume = MakeAction(this, &VNUIManager::ResumeStory);
  const KorvAction review{
      this, [resume](const KorvArgs&) { Hooks().showReview ? Hooks().showReview(resume) : resume({}); }};
  if (!Popups().ShowConfirmationCanvas("Would you like to rate us? This will be a big help for us!", review,
                                       resume)) {
    ResumeStory();
  }
}

void VNUIManager::ResumeStory() {
  ToggleUI(true);
  m_story->ContinueWithNextStage();
}

// A request made while a screen is open is dropped, not queued: with SAVE up, LOAD does nothing
// until NONE has been passed.
void VNUIManager::changePopupScreen(VNPopupScreen popup) {
  if (popup == NONE) {
    // The field is already NONE while the screen closes, so a nested request to close ends at the
    // first line of CloseScreen.
    CloseScreen(std::exchange(m_currentPopupScreen, NONE));
  } else if (m_currentPopupScreen == NONE) {
    // Set first because OpenScreen switches on it, and taken back on failure, or a screen that did
    // not appear would block the later ones.
    m_currentPopupScreen = popup;
    if (!OpenScreen()) m_currentPopupScreen = NONE;
  }
}

bool VNUIManager::OpenScreen() {
  const KorvAction close = MakeAction(this, &VNUIManager::DestroyPopupContent);
  const auto show = [](const Ref<Object>& screen) {
    if (screen) screen->SetActive(true);
    return static_cast<bool>(screen);
  };
  switch (m_currentPopupScreen) {
    case SAVE:
      return Popups().ShowSaveLoadCanvas(false, MakeAction(this, &VNUIManager::SaveGamePrintScreen));
    case LOAD:
      return Popups().ShowSaveLoadCanvas(true);
    case OPTIONS:
      return Popups().ShowOptionsCanvas();
    case BRANCH_TREE:
      // OpenBranchTree and CloseScreen use BranchTree() without a check and rely on this one.
      if (!BranchTree()) return false;
      // The key is written in OpenBranchTree, so only an accepted warning counts; after a refusal
      // it is shown again next time.
      if (!engine().prefs().HasKey(PrefKey("spoiler_warning"))) {
        return Popups().ShowWarningCanvas(Localized("branchTreeWarningMsg"),
                                          MakeAction(this, &VNUIManager::OpenBranchTree), close);
      }
      OpenBranchTree();
      return true;
    case JOURNAL:
      return show(m_VNJournal);
    case EXIT_GAME:
      return Popups().ShowConfirmationCanvas(Localized("returnToMainMenuMsg"), {this, ReturnToTitle}, close);
    case RELATIONSHIP:
      return Popups().ShowRelationshipPopup();
    case CONTROLS:
      return Popups().ShowControlsPopup();
    case BACKLOG:
      return show(m_backlog);
    case NONE:
      break;
  }
  return false;
}

void VNUIManager::CloseScreen(VNPopupScreen screen) {
  if (screen == NONE) return;
  // This also runs when the warning was refused, before the tree itself was opened.
  if (screen == BRANCH_TREE) BranchTree()->CloseBranchingTreeFromVNManager();
  if (screen == JOURNAL) m_VNJournal->SetActive(false);
  if (screen == BACKLOG) m_backlog->SetActive(false);

  // Every popup but the story's own is this screen, or a question that it asked.
  for (const PopupObj& popup : std::vector(Popups().OpenPopups())) {
    // The loop walks a copy of the list, so closing a popup cannot upset the iteration.
    if (std::ranges::find(m_storyPopups, popup.object) == m_storyPopups.end()) Popups().Close(*popup.object);
  }
}

BranchTreeScreen* VNUIManager::BranchTree() const {
  return m_VNBranchTree ? m_VNBranchTree->GetComponent<BranchTreeScreen>() : nullptr;
}

void VNUIManager::OpenBranchTree() {
  engine().prefs().SetInt(PrefKey("spoiler_warning"), 1);
  BranchTree()->SetActive(true);
  BranchTree()->OpenBranchTreeChapter(VNManager::CurrentChapterName());
}

void VNUIManager::SaveGamePrintScreen(const KorvArgs& param) {
  StartRoutine(WriteScreenshot(param.Get<int32_t>(0)));
}

// The save screen is closed and the frame allowed to end before the capture, so that the picture
// shows the story and not the save window. Scaling, encoding and writing go to a worker, which
// owns the bitmap and the path and touches nothing of this component.
Routine VNUIManager::WriteScreenshot(int32_t slot) {
  changePopupScreen(NONE);
  co_await EndOfFrame();
  Bitmap screen = engine().graphics().Capture();
  // Nothing is written then, and a picture already stored for the slot stays.
  if (screen.Empty()) co_return;
  std::string path = LocalPath::GameStatePath() + GameConstants::SAVE_IMAGE_STORAGE_PATH +
                     GameConstants::SAVE_IMAGE_STORAGE_FILE_NAME + std::to_string(slot);
  engine().workers().Run([screen = std::move(screen), path = std::move(path)] {
    WriteFile(path, screen.Scaled(screen.Size() / kScreenshotReduction).EncodePng());
  });
}

}  // namespace hm
