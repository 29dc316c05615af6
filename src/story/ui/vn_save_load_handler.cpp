/*
 * Fills a page of slot buttons and turns a press into a load or a save, depending on the mode
 * given to Init. Loading, and saving over a used slot, pass through a confirmation popup; saving
 * into an empty slot does not. A save updates the slot's label and calls the owner's callback only
 * after the file is written. LoadGameFlow is static, so it also serves callers that have no popup
 * open.
 */
#include "story/ui/vn_save_load_handler.h"

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/services/d.h"
#include "media/popups/popup_service.h"
#include "media/scenes/scene_service.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "state/game_utility.h"
#include "story/ui/save_load_button.h"
#include "story/ui/screen_popups.h"

namespace hm {
namespace {

constexpr char kPagePreference[] = "save_currentpage";
constexpr float kIdleArrowOpacity = 0.4f;

}  // namespace

HM_COMPONENT(VNSaveLoadHandler);

bool VNSaveLoadHandler::LoadGameFlow(int32_t id) {
  // The slot is tried before anything else is touched, so a failure leaves the current scene and
  // the load flag as they were.
  if (const SlotStatus status = GameLoader::Instance().TryLoadGame(id); status != SlotStatus::Good) {
    ShowNotice(status == SlotStatus::Missing ? "slotMissingMsg" : "slotDamagedMsg");
    return false;
  }
  Service::Get<PopupService>().ForceTransitionBlocking(true);
  // The flag is set before the scene is requested, so it is already in place when the story scene
  // starts.
  GameUtility::GetGamePlayer().isLoadGame = true;
  Service::Get<SceneService>().VNSceneScreen(true);
  return true;
}

Signal<>& VNSaveLoadHandler::OnClosed() {
  // Runtime::Static is selected by type, so a type of its own keeps this signal apart from other
  // plain signals.
  struct Closed : Signal<> {};
  return Runtime::Static<Closed>();
}

void VNSaveLoadHandler::Describe(Fields& fields) {
  fields.Required("m_saveLoadButtonTemplate", m_saveLoadButtonTemplate);
  fields.Required("m_scrollContentPanel", m_scrollContentPanel);
  fields.Required("m_pageButton", m_pageButton);
  fields.Required("m_previousButton", m_previousButton);
  fields.Required("m_nextButton", m_nextButton);
  fields.Required("m_HeaderText", m_HeaderText);
  fields.Handler("NextButton", this, &VNSaveLoadHandler::NextButton);
  fields.Handler("PreviousButton", this, &VNSaveLoadHandler::PreviousButton);
  fields.Handler("Close", this, &VNSaveLoadHandler::Close);
}

void VNSaveLoadHandler::Init(bool isLoad, KorvAction saveGameCallback) {
  m_isLoad = isLoad;
  m_onSaveGame = std::move(saveGameCallback);
  m_HeaderText->SetText(Localized(isLoad ? "loadGameTitleText" : "saveGameTitleText"));
  // Without a template no slots are made, but the page buttons and arrows are still set up.
  // Buttons are appended to m_buttonList, so Init is meant to run once per popup.
  for (int32_t position = 0; m_saveLoadButtonTemplate && position < slotPerPage; ++position) {
    const Ref slot(Owner().scene().Instantiate(*m_saveLoadButtonTemplate, m_scrollContentPanel.Get()));
    slot->SetName(fmt::format("Slot{}", position));
    m_buttonList.emplace_back(slot->GetComponent<SaveLoadButton>());
  }
  InitSaveLoadPanelData(engine().prefs().GetInt(PrefKey(kPagePreference), 1));
}

void VNSaveLoadHandler::InitSaveLoadPanelData(int32_t pageNo) {
  // The page may come from the stored preference, so it is forced into range before it is used and
  // written back.
  m_currentpage = std::clamp(pageNo, 1, pageAmount);
  engine().prefs().SetInt(PrefKey(kPagePreference), m_currentpage);
  for (const auto& page : m_pageButton)
    page->ID() == m_currentpage ? page->ButtonColorOn() : page->ButtonColorOff();

  // Slot ids run on across pages and start at 0. With nine slots a page, page 3 starts at (3 - 1)
  // * 9 = 18 and ends at 26. The same nine buttons are given new ids on each turn.
  int32_t id = (m_currentpage - 1) * slotPerPage;
  for (const auto& slot : m_buttonList)
    slot->Init(id++, MakeAction(this, &VNSaveLoadHandler::ButtonClicked), m_isLoad);

  // The arrows are only dimmed at the ends and can still be pressed; TurnPage is what ignores the
  // press, without a click sound.
  m_previousButton->SetAlpha(m_currentpage == 1 ? kIdleArrowOpacity : 1);
  m_nextButton->SetAlpha(m_currentpage == pageAmount ? kIdleArrowOpacity : 1);
}

void VNSaveLoadHandler::TurnPage(int32_t step) {
  const int32_t page = m_currentpage + step;
  if (page < 1 || page > pageAmount) return;
  SoundService::PlayClick();
  InitSaveLoadPanelData(page);
}

void VNSaveLoadHandler::ButtonClicked(const KorvArgs& param) {
  SoundService::PlayClick();
  const auto id = param.Get<int32_t>(0);
  if (m_isLoad) return LoadGame(id);
  // Empty save data marks a free slot, so there is nothing to overwrite and no question to ask.
  if (GameUtility::GetGameData().getSaveData(id).empty()) return SaveGame(id);
  Confirm("saveConfirmMsg", [this, id] { SaveGame(id); });
}

void VNSaveLoadHandler::Confirm(std::string_view messageKey, std::function<void()> onYes) {
  // The lambda keeps its own copy of onYes, because the answer arrives after this call has
  // returned.
  Service::Get<PopupService>().ShowConfirmationCanvas(Localized(messageKey),
                                                      {this, [onYes](const KorvArgs&) { onYes(); }});
}

void VNSaveLoadHandler::LoadGame(int32_t id) {
  // Whatever else is in a slot file's place is a damaged save, which loading tells of.
  if (!FilePlaceTaken(GameStateManager::GameStatePath() + std::to_string(id))) {
    D::Error(fmt::format("ERROR Trying to load non existing slot:{}", id));
    return ShowNotice("slotMissingMsg");
  }
  Confirm("loadConfirmMsg", [this, id] {
    // The popup stays until the scene goes, and must not start a second load meanwhile.
    if (LoadGameFlow(id)) Owner().GetOrAddComponent<CanvasGroup>().SetInteractable(false);
  });
}

// It waits for the disk: the label and the screenshot may change only with the file.
void VNSaveLoadHandler::SaveGame(int32_t id) {
  GameStateManager& saves = GameUtility::GetGameStateManager();
  bool written = false;
  // The callback writes to a local variable by reference, so it must have run before this function
  // returns. FinishSlotWrites sees to that, and only then is the result read. If no success is
  // reported, written stays false and the save counts as failed.
  saves.saveData(id, {nullptr, [&written](bool result) { written = result; }});
  saves.FinishSlotWrites();
  if (!written) return ShowNotice("saveFailedMsg");

  const std::string& title = GameUtility::GetGamePlayer().getStageTitle();
  // The label joins the stage title and the Unix time with an underscore. It is never empty, so
  // the next press on this slot asks before overwriting.
  GameUtility::GetGameData().setSaveData(id, fmt::format("{}_{}", title, Runtime::UnixTime()));
  saves.PersistSavesData();
  m_onSaveGame({id});
}

// Only the visible page has buttons, so a slot on another page matches none here and gets its look
// when its page is opened.
void VNSaveLoadHandler::onSaveCompleted(int32_t slot) {
  for (const auto& button : m_buttonList) {
    if (button->ID() == slot) button->UpdateLooks();
  }
}

void VNSaveLoadHandler::Close() {
  CloseScreen(Owner());
  OnClosed()();
}

}  // namespace hm
