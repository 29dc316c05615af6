// What follows the story: the script of the end scene, and the two notes that it may open.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "extras/fading_popup.h"

namespace hm {

class Text;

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

// The demo's last word. Its layout may hold a link to a survey.
class EndDemo : public FadingPopup {
 public:
  void Describe(Fields& fields) override;

  void Close() { ClosePopup(); }
  void OpenWebsite(const std::string& url);
  void SurveyLinkHover(bool entered);

 private:
  void Start() override { FadeIn(); }
  void OnClosed() override;

  Ref<Text> m_SurveyLink;
  std::vector<Color> m_FontColors;  // At rest, then under the pointer.
};

}  // namespace hm
