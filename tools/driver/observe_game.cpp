/*
 * Copies the open popups, the story's position and the script variables out of the running game,
 * so a result stays as it was while the game goes on. Each call looks its service up anew and
 * keeps no pointer to it. Where a service is missing, the result is empty, not an error.
 */
#include "driver/observations.h"
#include "engine/core/strings.h"
#include "engine/ui/text.h"
#include "media/popups/popup_service.h"
#include "state/records/game_data.h"
#include "state/records/game_player.h"
#include "state/saves/game_state_manager.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_dialog_controller.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {

std::vector<std::string> ObservePopups() {
  std::vector<std::string> layouts;
  if (auto* popups = Service::Find<PopupService>()) {
    for (const PopupObj& popup : popups->OpenPopups()) layouts.push_back(popup.layout);
  }
  return layouts;
}

std::optional<StoryView> ObserveStory() {
  const VNManager* const story = VNManager::Instance();
  if (!story) return std::nullopt;
  const VNDialogController& dialog = story->UIManager().Dialog();
  return StoryView{story->CurrentChapter(),
                   story->CurrentStageLineIndex(),
                   std::string(VNManager::NameOf(story->CurrentState())),
                   std::string(VNManager::NameOf(story->GetInputMode())),
                   dialog.NameTag().GetText(),
                   std::string(Trim(dialog.TextBox().VisibleText()))};
}

std::map<std::string, int32_t> ObserveVariables() {
  std::map<std::string, int32_t> variables;
  const auto* state = Service::Find<GameStateManager>();
  if (state && state->GetGamePlayer()) {
    for (const auto& [name, value] : state->GetGamePlayer()->PlayerVNVariables()) variables[name] = value;
  }
  if (state && state->GetGameData()) {
    // Written second, so a game-wide value replaces the slot's under the same name: 1 in the slot
    // and 5 here give 5. Either record may be missing without hiding the other.
    for (const auto& [name, value] : state->GetGameData()->GameVNVariables()) variables[name] = value;
  }
  return variables;
}

}  // namespace hm
