// The answers to a question. They appear once the question line has been shown in full, and the popup removes
// itself when one is chosen.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "framework/services/korv_action.h"
#include "story/engine/vn_question.h"

namespace hm {

class Template;
class Text;

class QuestionButton : public Component {
 public:
  // Raised with the answer's index.
  static KorvAction& ClickedAction();

  void Describe(Fields& fields) override;
  void Init(int32_t id, std::string_view text);

  void OnClick();
  // For a layout that shows the answers as toggles: switching one on chooses nothing yet.
  void RadioButtonOnClick() {}
  void OnPointerEnter();
  void OnPointerExit() { ShowGlow(false); }

 private:
  void Start() override { ShowGlow(false); }
  void ShowGlow(bool shown);

  int32_t m_id = 1;
  Ref<Text> m_text;
  Ref<Object> m_GlowObject;
  Ref<Object> m_ImageComponent;
};

class VNQuestionDisplay : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init(VNQuestion quesiton);
  void OnClick(const KorvArgs& param);
  void BackgroundClick();
  void TransitionTaskCompleted();

 private:
  void OnEnable() override;
  void OnDisable() override;

  std::shared_ptr<Template> m_questionChoiceTemplate;
  Ref<Object> m_buttonsParent;
  VNQuestion m_currentQuestion;
};

}  // namespace hm
