// What follows the story: the script of the end scene, and the two notes that it may open.
#pragma once

#include "extras/fading_popup.h"

namespace hm {

class EndOfGameScript : public Component {
 private:
  void Start() override;
};

// The closing note. The Extras screen opens it again.
class EndOfGameHollowmereScript : public FadingPopup {
 public:
  // The game-wide story variable that is 1 once the note has been seen.
  static constexpr char kSeenVariable[] = "GameHollowmere";

  void Describe(Fields& fields) override;

  void Init(bool isFromExtras);
  void OnClose() { ClosePopup(); }
  void OnClickSupport();

 private:
  void OnClosed() override;

  bool m_isFromExtras = false;
};

class EndOfDemoScript : public FadingPopup {
 private:
  void Start() override { FadeIn(); }
  void OnClosed() override;
};

}  // namespace hm
