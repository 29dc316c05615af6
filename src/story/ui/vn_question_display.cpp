/*
 * Builds one button per answer and passes the chosen index to VNManager. The buttons share one
 * static action, which the display listens to while it is enabled; it also listens for the end of
 * the question line, which reveals the answers. Init has to run before that line finishes, since
 * it leaves the button parent hidden.
 */
#include "story/ui/vn_question_display.h"

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "media/sound/sound_service.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {
namespace {

constexpr float kButtonGap = 8;

struct Events {
  KorvAction clicked;
};

}  // namespace

HM_COMPONENT(QuestionButton);
HM_COMPONENT(VNQuestionDisplay);

KorvAction& QuestionButton::ClickedAction() { return Runtime::Static<Events>().clicked; }

void QuestionButton::Describe(Fields& fields) {
  fields.Required("m_text", m_text);
  fields.Required("m_GlowObject", m_GlowObject);
  fields.Required("m_ImageComponent", m_ImageComponent);
  fields.Handler("OnClick", this, &QuestionButton::OnClick);
  fields.Handler("RadioButtonOnClick", this, &QuestionButton::RadioButtonOnClick);
  fields.Handler("OnPointerEnter", this, &QuestionButton::OnPointerEnter);
  fields.Handler("OnPointerExit", this, &QuestionButton::OnPointerExit);
}

// The id is the zero-based position in the question's choices, and OnClick sends it as the
// action's only argument.
void QuestionButton::Init(int32_t id, std::string_view text) {
  m_id = id;
  m_text->SetText(text);
  Owner().SetName("Choice" + std::to_string(id));
}

void QuestionButton::OnClick() {
  SoundService::PlayClick();
  InvokeEvent(ClickedAction(), {m_id});
}

void QuestionButton::OnPointerEnter() {
  SoundService::PlayHover();
  ShowGlow(true);
}

// The glow and the normal image replace each other, so exactly one of them is switched on.
void QuestionButton::ShowGlow(bool shown) {
  m_GlowObject->SetActive(shown);
  m_ImageComponent->SetActive(!shown);
}

void VNQuestionDisplay::Describe(Fields& fields) {
  fields.Required("m_questionChoiceTemplate", m_questionChoiceTemplate);
  fields.Required("m_buttonsParent", m_buttonsParent);
  fields.Handler("BackgroundClick", this, &VNQuestionDisplay::BackgroundClick);
}

// The actions are static and outlive this popup, so each connection made here has its counterpart
// in OnDisable.
void VNQuestionDisplay::OnEnable() {
  QuestionButton::ClickedAction().Connect(this, [this](const KorvArgs& param) { OnClick(param); });
  VNUIManager::FinishSentenceAction().Connect(this, [this](const KorvArgs&) { TransitionTaskCompleted(); });
}

void VNQuestionDisplay::OnDisable() {
  QuestionButton::ClickedAction().Disconnect(this);
  VNUIManager::FinishSentenceAction().Disconnect(this);
}

void VNQuestionDisplay::Init(VNQuestion quesiton) {
  m_currentQuestion = std::move(quesiton);
  const int32_t count = m_currentQuestion.getChoiceAmount();
  for (int32_t i = 0; i < count; ++i) {
    const Ref button = engine().scene().Instantiate(*m_questionChoiceTemplate, m_buttonsParent.Get());
    button->GetComponent<QuestionButton>()->Init(i, m_currentQuestion.choices[i].choiceText);
    RectTransform& rect = *button->GetComponent<RectTransform>();
    const float height = rect.Size().y;
    // The first button is the highest and each next one sits a height plus the gap lower. Three
    // buttons of height 100 are placed at 100, -8 and -116.
    rect.SetAnchoredPosition(
        {rect.AnchoredPosition().x, height * 0.5f * (count - 1) - i * (height + kButtonGap)});
  }
  m_buttonsParent->SetActive(false);
}

void VNQuestionDisplay::TransitionTaskCompleted() { m_buttonsParent->SetActive(true); }

// While the answers are hidden a tap goes to the story as a request to advance. Once they are
// shown it does nothing, so the question cannot be skipped by tapping beside the buttons.
void VNQuestionDisplay::BackgroundClick() {
  if (!m_buttonsParent->ActiveSelf()) VNManager::Instance()->NextCommandReceived();
}

// Out of the way first: the answer may lead straight to the next question.
void VNQuestionDisplay::OnClick(const KorvArgs& param) {
  // Deactivating also disconnects this popup from the shared actions, so it does not react to the
  // next question's events. m_currentQuestion is still read after Destroy, so the component must
  // outlive this call.
  Owner().SetActive(false);
  Owner().Destroy();
  VNManager::Instance()->QuestionChoose(param.Get<int32_t>(0), m_currentQuestion, false);
}

}  // namespace hm
