// The overlay that the options can switch on: the scene, the frame rate and the place in the story.
#include <cmath>

#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "media/scenes/scene_service.h"
#include "story/engine/vn_manager.h"

namespace hm {

class DebugInfoScript : public Component {
 public:
  void Describe(Fields& fields) override { fields.Required("debugText", debugText); }

 private:
  // With a smoothed time of 0.020 s, a frame of 0.030 s moves it to 0.022 s, so the display drops
  // from 50 to about 45 and not at once to 33.
  static constexpr float kWeightOfNewFrame = 0.2f;

  void Start() override {
    Owner().KeepAcrossScenes();
    // Starts from a measured frame, since smoothing up from 0 would show far too high a rate at
    // first.
    m_smoothedFrameTime = engine().clock().UnscaledDeltaTime();
  }

  void Update() override {
    m_smoothedFrameTime =
        std::lerp(m_smoothedFrameTime, engine().clock().UnscaledDeltaTime(), kWeightOfNewFrame);
    const std::string& scene = engine().scene().Name();
    std::string text = fmt::format("GameScene: {}\nFPS: {:.7g}\n", scene, 1 / m_smoothedFrameTime);
    // The place in the story is added only in this scene and while a manager exists, as Instance
    // can be null.
    if (const VNManager* const story = VNManager::Instance(); story && scene == SceneService::MobileVNScene) {
      text +=
          fmt::format("Current Scene No.: {}\nCurrent Line No.: {}\nCurrent Line Index: {}\n",
                      story->CurrentChapter(), story->CurrentStageIndex(), story->CurrentStageLineIndex());
    }
    debugText->SetText(text);
  }

  Ref<Text> debugText;
  float m_smoothedFrameTime = 0;
};

HM_COMPONENT(DebugInfoScript);

}  // namespace hm
