// The popup that covers the title while the start-up runs, and tells the title when it has faded away.
#pragma once

#include <vector>

#include "media/popups/popup_obj_base.h"

namespace hm {

class SceneStarter;
class TweenFade;

struct SplashSequence {
  void Describe(Fields& fields);

  Ref<Object> m_SplashObject;
  float m_Duration = 0;
};

class SplashScreenScript : public PopupObjBase {
 public:
  void Describe(Fields& fields) override;

  void Init(SceneStarter& parent);
  // The splash cannot be cut short.
  void ClosePopup() override { isEnding = true; }

  bool isEnding = false;

 private:
  Routine Play();

  std::vector<SplashSequence> m_SplashSequence;  // Only the first is shown.
  Ref<TweenFade> m_SpriteObjectFade;
  Ref<TweenFade> m_Blackbackground;
  Ref<SceneStarter> m_parent;
};

}  // namespace hm
