/*
 * Shows the current line, the speaker's name and the portrait in the dialogue box. Type and
 * ShowPortrait only note what is wanted; LateUpdate then starts the typing and loads the portrait,
 * so of several requests in one frame only the last takes effect. The typing can run to its end,
 * which calls onTyped, or be cut short by ShowWholeLine.
 */
#include "story/ui/vn_dialog_controller.h"

#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "story/engine/vn_manager.h"
#include "story/ui/typewriter.h"
#include "story/ui/vn_phone_call_script.h"

namespace hm {

HM_COMPONENT(VNDialogController);

void VNDialogController::Describe(Fields& fields) {
  fields.Required("m_NameTag", m_NameTag);
  fields.Required("m_NameRibbon", m_NameRibbon);
  fields.Required("m_TextBox", m_TextBox);
  fields.Required("m_ScrollRect", m_ScrollRect);
  fields.Required("m_Portrait", m_Portrait);
  fields.Required("m_NarratorEmblem", m_NarratorEmblem);
  fields.Required("m_TextBoxContainer", m_TextBoxContainer);
  fields.Required("m_PhoneCall", m_PhoneCall);
  fields.Required("m_VisualQue", m_VisualQue);
  fields.Handler("OnClick", this, &VNDialogController::OnClick);
}

void VNDialogController::OnClick() {
  if (VNManager* const story = VNManager::Instance()) story->NextCommandReceived();
}

void VNDialogController::Type(MarkedLine line) {
  m_line = std::move(line);
  m_TextBox->SetText(m_line.tagged);
  // Hides the new text until typing starts, so it does not flash up whole.
  m_TextBox->SetVisibleCharacters(0);
  m_typing.Stop();
  m_lineIsNew = true;
}

Routine VNDialogController::TypeLine() {
  co_await TypeText(m_TextBox, m_ScrollRect);
  // Reached only when the typing runs out; a routine stopped by Type or ShowWholeLine does not get
  // here.
  onTyped();
}

void VNDialogController::ShowWholeLine() {
  m_typing.Stop();
  // Without this, a line set in the same frame would still be typed from the start by LateUpdate.
  m_lineIsNew = false;
  m_TextBox->SetVisibleCharacters(Text::kAllCharacters);
  FollowTyping(*m_TextBox, *m_ScrollRect);
}

void VNDialogController::ClearLine() {
  // Type stops the old typing and resets m_line, but also marks the line as new. The mark is taken
  // back below, so no typing starts and onTyped is not called for an empty line.
  Type(MarkedLine());
  m_TextBox->SetText("");
  m_lineIsNew = false;
}

void VNDialogController::ShowName(std::string_view name) {
  m_NameTag->SetText(name);
  m_NameRibbon->SetActive(!name.empty());
}

void VNDialogController::ShowPortrait(std::string name) { m_wantedPortrait = std::move(name); }

void VNDialogController::LateUpdate() {
  if (std::exchange(m_lineIsNew, false)) {
    // Goes back to the start before typing, since the last line may have left the view scrolled
    // down.
    m_ScrollRect->ScrollToStart();
    m_typing = StartRoutine(TypeLine());
  }
  // An unchanged name ends here, so the asset is not fetched again each frame.
  if (m_wantedPortrait == m_shownPortrait) return;
  m_shownPortrait = m_wantedPortrait;
  m_Portrait->SetSprite(m_shownPortrait.empty() ? nullptr
                                                : Service::Get<AssetService>().GetRegularAsset<Sprite>(
                                                      AssetBundleConstants::PORTRAITS, m_shownPortrait));
  // Goes by the sprite and not the name, so a portrait that yields no sprite also shows the
  // narrator's emblem.
  const bool shown = m_Portrait->GetSprite() != nullptr;
  m_Portrait->SetColor(kWhite.WithAlpha(shown ? 1 : 0));
  m_NarratorEmblem->SetActive(!shown);
}

}  // namespace hm
