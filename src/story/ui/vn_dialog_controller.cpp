#include "story/ui/vn_dialog_controller.h"

#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/scene/fields.h"
#include "engine/text/rich_text.h"
#include "engine/text/unicode.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/assets/asset_bundle_constants.h"
#include "framework/assets/asset_service.h"
#include "framework/services/game_constants.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_phone_call_script.h"

namespace hm {
namespace {

// How many characters show after each step of the typing. Taking up a word is a step of its own.
std::vector<int> TypingSteps(std::string_view plain) {
  std::vector<int> steps;
  int shown = 0;
  size_t start = 0;
  for (const size_t end : CharacterEnds(plain)) {
    if (start == 0 || plain[start - 1] == ' ') steps.push_back(shown);
    steps.push_back(++shown);
    start = end;
  }
  return steps;
}

}  // namespace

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
  m_TextBox->SetVisibleCharacters(0);
  m_typing.Stop();
  m_lineIsNew = true;
}

Routine VNDialogController::TypeLine() {
  const std::vector<int> steps = TypingSteps(StripTags(m_line.tagged));
  for (size_t taken = 0; taken <= steps.size();) {
    const float stepTime = engine().prefs().GetFloat(PrefKey("TextSpeedValue"));
    float frameTime = DeltaTime();
    co_await Seconds(stepTime);
    do {
      if (taken < steps.size()) m_TextBox->SetVisibleCharacters(steps[taken]);
      frameTime -= stepTime;
    } while (++taken <= steps.size() && frameTime >= stepTime);
    FollowTyping();
  }
  onTyped();
}

void VNDialogController::ShowWholeLine() {
  m_typing.Stop();
  m_lineIsNew = false;
  m_TextBox->SetVisibleCharacters(Text::kAllCharacters);
  FollowTyping();
}

// A line that is too long for the box scrolls, so that its newest row stays in view.
void VNDialogController::FollowTyping() {
  const float viewHeight = m_ScrollRect->Viewport().Size().y;
  const float slack = m_TextBox->PreferredHeight() - viewHeight;
  if (slack > 0)
    m_ScrollRect->SetNormalizedPosition(kY, 1 - Clamp01((m_TextBox->VisibleHeight() - viewHeight) / slack));
}

void VNDialogController::ClearLine() {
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
    m_ScrollRect->ScrollToStart();
    m_typing = StartRoutine(TypeLine());
  }
  if (m_wantedPortrait == m_shownPortrait) return;
  m_shownPortrait = m_wantedPortrait;
  m_Portrait->SetSprite(m_shownPortrait.empty() ? nullptr
                                                : Service::Get<AssetService>().GetRegularAsset<Sprite>(
                                                      AssetBundleConstants::PORTRAITS, m_shownPortrait));
  const bool shown = m_Portrait->GetSprite() != nullptr;
  m_Portrait->SetColor(kWhite.WithAlpha(shown ? 1 : 0));
  m_NarratorEmblem->SetActive(!shown);
}

}  // namespace hm
