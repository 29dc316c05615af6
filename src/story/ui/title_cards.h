// The two title cards. Each is a popup that closes itself and then calls back; its template binds the end of
// its fade to OnFadeComplete.
#pragma once

#include "engine/scene/component.h"
#include "framework/services/korv_action.h"

namespace hm {

class Text;
class TweenFade;

class TitleCard : public Component {
 public:
  void Describe(Fields& fields) override;

 protected:
  // Outside the default language the title is drawn at `foreignSize`.
  void SetUp(std::string_view text, float foreignSize, KorvAction callback);
  void FadeFrom(float alpha);
  Routine waitAndFade();
  void Finish(const KorvArgs& values);

 private:
  virtual void OnFadeComplete() = 0;

  Ref<Text> m_text;
  Ref<TweenFade> m_fadeScript;
  float m_waitTimeTillFade = 2;
  KorvAction m_callback;
};

// Opens a stage: there at once, it waits, fades away and reports (true).
class VNTitleTransitionScreen : public TitleCard {
 public:
  void Init(std::string_view text, KorvAction callback);

 private:
  void OnFadeComplete() override { Finish({true}); }
};

// Interrupts a stage: it fades in, waits, fades out and reports (true, "showingametitle").
class VNInGameTitleScript : public TitleCard {
 public:
  void Describe(Fields& fields) override;
  void Init(std::string_view text, std::string_view subText, KorvAction callback);

 private:
  void OnFadeComplete() override;

  Ref<Text> m_subText;
  bool m_haveFadedIn = false;
};

}  // namespace hm
