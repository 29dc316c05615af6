// The base of the popups that fade in, stay, and fade out again. They take no input while a fade runs.
#pragma once

#include <string_view>

#include "media/popups/popup_obj_base.h"

namespace hm {

class TweenFade;

class FadingPopup : public PopupObjBase {
 public:
  void Describe(Fields& fields) override;

  // Starts the closing fade, unless a fade runs.
  void ClosePopup() override;
  // The end of either fade.
  void FinishAnimating();

 protected:
  void FadeIn() { Fade(false); }
  void CloseNow();
  // For a popup that has nothing to show.
  void Fail(std::string_view error);

  virtual void OnOpened() {}
  virtual void OnClosed() { CloseNow(); }

  Ref<TweenFade> m_fadeScript;
  bool isAnimating = true;
  bool isOpened = false;

 private:
  void Fade(bool out);
  void SetAnimating(bool animating);
};

}  // namespace hm
