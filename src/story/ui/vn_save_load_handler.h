// The popup of save slots, ten pages of nine, for saving in the story and for loading there and at the title.
#pragma once

#include <memory>
#include <vector>

#include "framework/services/game_constants.h"
#include "framework/services/korv_action.h"
#include "media/popups/popup_obj_base.h"

namespace hm {

class Image;
class PageButtonHandler;
class SaveLoadButton;
class Template;
class Text;

class VNSaveLoadHandler : public PopupObjBase {
 public:
  static constexpr int32_t slotPerPage = GameConstants::SAVE_SLOTS_PER_PAGE;
  static constexpr int32_t pageAmount = GameConstants::SAVE_SLOT_PAGES;

  // Loads the slot and enters the story scene. A missing or damaged slot changes nothing: the player gets a
  // notice, and the answer is false.
  static bool LoadGameFlow(int32_t id);
  // Raised when the player closes the popup; the title then looks at its buttons again.
  static Signal<>& OnClosed();

  void Describe(Fields& fields) override;

  // The callback is given the slot's id once its file has been written.
  void Init(bool isLoad, KorvAction saveGameCallback);
  void InitSaveLoadPanelData(int32_t pageNo);
  void NextButton() { TurnPage(1); }
  void PreviousButton() { TurnPage(-1); }
  void ButtonClicked(const KorvArgs& param);
  void onSaveCompleted(int32_t slot);
  void Close();
  void ClosePopup() override { Close(); }

 private:
  void TurnPage(int32_t step);
  void Confirm(std::string_view messageKey, std::function<void()> onYes);
  void LoadGame(int32_t id);
  void SaveGame(int32_t id);

  std::shared_ptr<Template> m_saveLoadButtonTemplate;
  Ref<Object> m_scrollContentPanel;
  std::vector<Ref<PageButtonHandler>> m_pageButton;
  Ref<Image> m_previousButton, m_nextButton;
  Ref<Text> m_HeaderText;

  std::vector<Ref<SaveLoadButton>> m_buttonList;
  int32_t m_currentpage = 1;
  bool m_isLoad = false;
  KorvAction m_onSaveGame;
};

}  // namespace hm
