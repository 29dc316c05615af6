// The epilogue reader: a popup that shows an epilogue's picture, types one of its lines at each tap, and
// closes after the last.
#pragma once

#include <string>
#include <string_view>

#include "extras/fading_popup.h"
#include "framework/services/korv_action.h"
#include "state/data/collection_data.h"
#include "story/engine/marked_line.h"

namespace hm {

class Button;
class Image;
class ScrollRect;
class Text;

class EndingVN : public FadingPopup {
 public:
  // Raised with (false, "say") when a line has been typed, and (false, "question") by FinishText.
  static KorvAction& FinishSentenceAction();

  void Describe(Fields& fields) override;

  void Init(const VNEndingsItems& epilogueItem);
  // The back key leaves at once; Close fades.
  void ClosePopup() override { CloseNow(); }
  void Close();

  void NextCommandReceived();
  void StartSentence(std::string_view sentence, std::string_view name);
  void ChangeName(std::string_view VNName);
  // Shows a whole line at once.
  void FinishText(std::string_view sentence);
  // With rich-text tags in place of its markers.
  const std::string& GetCurrentSentence() const { return m_currentSentence.tagged; }
  void EmptyText();

  void ToggleUI(bool On);
  bool isUIActive() const;

 private:
  void Update() override;
  void OnOpened() override { NextCommandReceived(); }
  void SetSentence(std::string_view sentence, int visibleCharacters);
  Routine TextScroller();

  Ref<Image> m_VNEndingBG;
  Ref<Object> m_VNWholeTextBox;
  Ref<Object> m_nameRibbon;
  Ref<Text> m_VNNameTag;
  Ref<Text> m_VNTextBox;
  Ref<ScrollRect> m_VNScrollRectPosition;
  Ref<Object> m_nextLineCue;
  Ref<Button> m_closeButton;

  VNEndingsItems m_EndingsData;
  size_t m_currentTextIndex = 0;
  MarkedLine m_currentSentence;
  RoutineHandle m_typing;
};

}  // namespace hm
