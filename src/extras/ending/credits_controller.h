// The credits popup: it builds a column from the credits data and moves it up the screen for as long as its
// music lasts. The story and the Extras screen open it.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "framework/services/korv_action.h"

namespace hm {

class CanvasGroup;
class RectTransform;
class Template;
struct VNCreditsMainHeader;
struct VNCreditsSubHeader;

class CreditsController : public Component {
 public:
  void Describe(Fields& fields) override;

  // `OnEnd` is called once, with (true) when the roll ran to its end and (false) when it was cut short.
  void Init(KorvAction OnEnd, bool isFromExtras);
  void HandleEnd();

 private:
  void Update() override;

  void OnStart();
  void ScrollPanel();
  Routine Scroll(float seconds);
  void HandleCompleteEnd();
  void CloseCredits();

  void AddMainHeader();
  void AddSubHeader(const VNCreditsMainHeader& mainHeader);
  void AddContent(const VNCreditsSubHeader& subHeader);
  void AddRoles(const VNCreditsSubHeader& subHeader);
  void AddFullBlank();
  void AddQuarterBlank();

  std::shared_ptr<Template> m_MainHeader, m_SubHeader, m_Format1, m_Format2, m_Format3, m_Format4;
  std::shared_ptr<Template> m_FullBlankSpace, m_QuarterBlankSpace;
  Ref<Object> m_ContentsParent;
  Ref<RectTransform> m_CreditsPanel;
  Ref<CanvasGroup> m_backGround;

  KorvAction m_OnEnd;
  float m_minimumCreditTime = 0;
  bool m_ending = false;
  bool didCompleteCreditsView = false;
};

// The close control.
class VNCreditsCanvas : public Component {
 public:
  void Describe(Fields& fields) override;
  void Close();
};

}  // namespace hm
