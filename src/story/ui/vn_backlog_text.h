// The panel of recent lines, an object of the story scene. Each time it is shown it turns the lines that the
// engine has collected into rows, which it keeps.
#pragma once

#include <deque>
#include <memory>

#include "engine/scene/object.h"
#include "framework/services/korv_action.h"
#include "story/engine/vn_back_log_data.h"

namespace hm {

class Animator;
class ScrollRect;
class Template;
class Text;

class VNBacklogText : public Component {
 public:
  static constexpr size_t MAX_BACKLOG_LINES = hm::MAX_BACKLOG_LINES;

  void Describe(Fields& fields) override;

  void Init();
  void InstantiatePanelTexts();
  Routine MoveToEnd();
  void ClosePanel();
  void DestroyAllBacklogObjects() { KeepNewestRows(0); }
  // The rows, and the lines that the engine has collected since.
  void DestroyAllBacklogContent();

 private:
  void OnEnable() override { Init(); }
  void Update() override;
  void KeepNewestRows(size_t count);
  void AddRow(const VNBackLogData& entry);

  std::shared_ptr<Template> m_backlogText, m_backlogSpeechText, m_ChapterSeparator;
  Ref<Object> m_backlogTextPanel;
  Ref<ScrollRect> m_ScrollRectMaster;
  std::deque<Ref<Object>> m_textObjects;
};

// A spoken line, with a button to hear it again.
class VNBacklogSpeechScript : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init(VNBackLogData p_backlogData);
  void OnPlaySoundClicked();
  void OnPlayVoiceEnd(const KorvArgs& param);
  void SetHoverBool(bool value);

 private:
  Ref<Text> m_speechText;
  Ref<Animator> m_animator;
  VNBackLogData m_backlogData;
};

}  // namespace hm
