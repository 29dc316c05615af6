/*
 * Shows a title for a while, fades it out, closes the popup and calls back. The fades drive the
 * sequence: each one's end arrives at OnFadeComplete, which either finishes the card or starts the
 * next wait. Init must be called to set the text and callback and to get the sequence going.
 */
#include "story/ui/title_cards.h"

#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "media/popups/popup_service.h"
#include "media/text/sql_text.h"
#include "media/tweens/tween_fade.h"

namespace hm {

HM_COMPONENT(VNTitleTransitionScreen);
HM_COMPONENT(VNInGameTitleScript);

void TitleCard::Describe(Fields& fields) {
  fields.Required("m_text", m_text);
  fields.Required("m_fadeScript", m_fadeScript);
  fields("m_waitTimeTillFade", m_waitTimeTillFade);
  fields.Handler("OnFadeComplete", this, &TitleCard::OnFadeComplete);
}

void TitleCard::SetUp(std::string_view text, float foreignSize, KorvAction callback) {
  m_text->SetText(text);
  m_callback = std::move(callback);
  // In the default language the text keeps the size that its template gave it.
  if (Service::Get<SqlText>().isGameDefaultLanguage()) return;
  TextStyle style = m_text->Style();
  style.size = foreignSize;
  m_text->SetStyle(style);
}

// The target is always the opposite end: 1 fades out to 0, and 0 fades in to 1.
void TitleCard::FadeFrom(float alpha) {
  m_fadeScript->fromAlpha = alpha;
  m_fadeScript->toAlpha = 1 - alpha;
  m_fadeScript->ForceExecuteFade();
}

Routine TitleCard::waitAndFade() {
  co_await Seconds(m_waitTimeTillFade);
  FadeFrom(1);
}

void TitleCard::Finish(const KorvArgs& values) {
  Service::Get<PopupService>().Close(Owner());
  InvokeEvent(m_callback, values);
}

void VNTitleTransitionScreen::Init(std::string_view text, KorvAction callback) {
  SetUp(text, 80, std::move(callback));
  StartRoutine(waitAndFade());
}

void VNInGameTitleScript::Describe(Fields& fields) {
  TitleCard::Describe(fields);
  fields.Required("m_subText", m_subText);
}

void VNInGameTitleScript::Init(std::string_view text, std::string_view subText, KorvAction callback) {
  SetUp(text, 65, std::move(callback));
  m_subText->SetText(subText);
  FadeFrom(0);
}

void VNInGameTitleScript::OnFadeComplete() {
  // The first fade to end is the fade in, which starts the wait and the fade out. The second finds
  // the flag set and finishes.
  if (std::exchange(m_haveFadedIn, true)) return Finish({true, "showingametitle"});
  StartRoutine(waitAndFade());
}

}  // namespace hm
