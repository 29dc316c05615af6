// Plays the story by itself, at speed, until it has taken the first two answers of every question.
// TestService keeps its place and writes each route down. A route ends after `lastStage`, or where the story
// hands the screen over: a game over, the trailer, the credits, the end scene.
#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "framework/utilities/game_status.h"
#include "media/popups/popup_service.h"
#include "shell/developer/test_service.h"
#include "shell/title/scene_starter.h"
#include "story/engine/vn_manager.h"
#include "story/ui/vn_question_display.h"
#include "story/ui/vn_ui_manager.h"

namespace hm {

class BranchExplorer : public Component {
 public:
  void Describe(Fields& fields) override {
    fields.Required("lastStage", m_lastStage);
    fields.Required("status", m_status);
  }

 private:
  static constexpr float kTimeScale = 20;

  void Start() override {
    Owner().KeepAcrossScenes();
    SceneStarter::StartNewGame();
  }

  void Update() override {
    if (GameStatus::Current().LoadingScene) return;
    engine().clock().SetTimeScale(kTimeScale);
    VNManager* const story = VNManager::Instance();
    if (!story || story->CurrentChapter() > m_lastStage || HasHandedOver()) return EndRoute();

    m_stage = story->CurrentChapter();
    m_chapterName = VNManager::CurrentChapterName();
    if (story->CurrentAction() == VNActions::quicktime) story->UIManager().SkipQuickTime();
    const auto answers = engine().scene().FindComponents<QuestionButton>();
    if (answers.empty() || story->CurrentState() != VNManager::IDLE) return story->NextCommandReceived();
    Answer(answers);
  }

  static bool HasHandedOver() {
    return std::ranges::any_of(Service::Get<PopupService>().OpenPopups(), [](const PopupObj& popup) {
      return popup.layout == "GameOverCanvas" || popup.layout == "VideoCanvas" ||
             popup.layout == "CreditsCanvas";
    });
  }

  // A question's slot is its depth on the route.
  void Answer(const std::vector<QuestionButton*>& answers) {
    TestService& test = Service::Get<TestService>();
    test.SaveGame(static_cast<int32_t>(test.runRoute.size()));
    const int32_t choice = test.GetChoice();
    test.UpdateChoice(choice);
    if (answers.size() == 1) test.UpdateChoice(1);
    test.WriteQuestion(choice);
    answers.at(choice)->OnClick();
  }

  void EndRoute() {
    TestService& test = Service::Get<TestService>();
    // Twice, because only every second call writes.
    for (int call = 0; call < 2; ++call) test.WriteEnding(m_chapterName, fmt::format("Stage{}", m_stage));

    const bool goesOn = test.LoadGame();
    m_status->SetText(fmt::format("{} routes{}", ++m_routes, goesOn ? "" : " in Q&A.txt. The run is over."));
    SetEnabled(goesOn);
    engine().clock().SetTimeScale(1);
  }

  int32_t m_lastStage = 0;
  Ref<Text> m_status;
  int32_t m_routes = 0;
  // Where the route under way has got to.
  int32_t m_stage = 0;
  std::string m_chapterName;
};

HM_COMPONENT(BranchExplorer);

}  // namespace hm
