// The dialogue box: it shows the speaker, types the line, and takes the tap that advances the story.
// VNUIManager drives it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "story/engine/marked_line.h"

namespace hm {

class Image;
class ScrollRect;
class Text;
class VNPhoneCallScript;

class VNDialogController : public Component {
 public:
  void Describe(Fields& fields) override;

  void OnClick();

  // The line takes its place at once and its characters then appear, so no word changes line while it is
  // typed.
  void Type(MarkedLine line);
  void ShowWholeLine();
  void ClearLine();
  const MarkedLine& Line() const { return m_line; }
  // Raised when the typing ends by itself.
  Signal<> onTyped;

  void ShowName(std::string_view name);
  // An empty name shows none.
  void ShowPortrait(std::string name);

  Text& NameTag() const { return *m_NameTag; }
  Text& TextBox() const { return *m_TextBox; }
  Image& Portrait() const { return *m_Portrait; }
  Object& TextBoxContainer() const { return *m_TextBoxContainer; }
  VNPhoneCallScript& PhoneCall() const { return *m_PhoneCall; }
  Object& VisualQue() const { return *m_VisualQue; }

 private:
  // A replay passes through many lines in a frame; only the last is laid out and has its portrait loaded.
  void LateUpdate() override;
  Routine TypeLine();

  Ref<Text> m_NameTag;
  Ref<Object> m_NameRibbon;
  Ref<Text> m_TextBox;
  Ref<ScrollRect> m_ScrollRect;
  Ref<Image> m_Portrait;
  Ref<Object> m_NarratorEmblem;
  Ref<Object> m_TextBoxContainer;
  Ref<VNPhoneCallScript> m_PhoneCall;
  Ref<Object> m_VisualQue;

  MarkedLine m_line;
  RoutineHandle m_typing;
  bool m_lineIsNew = false;
  std::string m_wantedPortrait, m_shownPortrait;
};

}  // namespace hm
