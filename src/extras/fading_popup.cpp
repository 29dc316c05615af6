/*
 * Runs both fades of a popup through one tween, inverted for closing. FinishAnimating has to be
 * called at the end of each fade.
 */
#include "extras/fading_popup.h"

#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "framework/services/d.h"
#include "media/popups/popup_service.h"
#include "media/text/localization_service.h"
#include "media/tweens/tween_fade.h"

namespace hm {
namespace {

constexpr float kToastSeconds = 4;

}  // namespace

void FadingPopup::Describe(Fields& fields) {
  fields.Required("m_fadeScript", m_fadeScript);
  fields.Handler("ClosePopup", this, &FadingPopup::ClosePopup);
  fields.Handler("FinishAnimating", this, &FadingPopup::FinishAnimating);
}

void FadingPopup::ClosePopup() {
  if (!isAnimating) Fade(true);
}

void FadingPopup::Fade(bool out) {
  SetAnimating(true);
  m_fadeScript->isInverse = out;
  m_fadeScript->ForceExecuteFade();
}

void FadingPopup::FinishAnimating() {
  // The first call finds isOpened false and opens; the second finds it true and closes. The
  // closing path leaves isAnimating set, so input stays off while OnClosed runs.
  if (std::exchange(isOpened, true)) return OnClosed();
  SetAnimating(false);
  OnOpened();
}

void FadingPopup::SetAnimating(bool animating) {
  isAnimating = animating;
  // A layout without a CanvasGroup still has isAnimating to hold back ClosePopup.
  if (CanvasGroup* const group = m_fadeScript->Owner().GetComponent<CanvasGroup>())
    group->SetInteractable(!animating);
}

void FadingPopup::CloseNow() { Owner().Destroy(); }

void FadingPopup::Fail(std::string_view error) {
  D::Error(error);
  Service::Get<PopupService>().ShowToast(Localized("pictureMissingToast"), "Circle_Novel", kToastSeconds);
  CloseNow();
}

}  // namespace hm
