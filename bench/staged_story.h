// The real story scene and the real content, playing a script that a benchmark writes.
#pragma once

#include "support/story_test.h"

namespace hm {

inline constexpr char kThreeEnter[] = R"(
  bgchange variable1='0' size='1' : MansionHall
  charadd posX='-170' size='50' direction='1' animation='Side01' armpose='Pose01' emotion='Emotion00Default' : Isabella
  charadd posX='0' size='50' direction='1' animation='Side01' armpose='Pose01' emotion='Emotion00Default' : Zachary
  charadd posX='170' size='50' direction='-1' animation='Side01' armpose='Pose01' emotion='Emotion14Strict' : Ashton
)";

inline constexpr char kSpokenLine[] = R"(
  say name='Zachary' variable1='Zachary/Zachary_Emotion22Thinking' vntext='I used to dive wrecks. Sixty years under, a house is a heap with a chimney in it.' : CH2S100
)";

class StagedStory : public StoryTest {
 public:
  using StoryTest::engine;

  // Starts a new game whose first stage is `script`.
  void Begin(std::string_view script, bool lowQuality = false) {
    Stage(1, script, 6);
    Boot();
    GameData::setLowQualityTexture(lowQuality);
    NewGame();
  }

 private:
  void TestBody() override {}
};

}  // namespace hm
