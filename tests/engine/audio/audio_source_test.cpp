/*
 * Judges from the mixer's recording on which side a sound is heard, and looks at a LipSync's mouth
 * at steady intervals while it talks.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/lip_sync.h"
#include "support/engine_test.h"
#include "support/tone.h"

namespace hm {
namespace {

using AudioSourceTest = EngineTest;

TEST_F(AudioSourceTest, IsHeardFromWhereTheListenerFacesUntilItsObjectGoes) {
  m_resources["Cry.wav"] = ToneFile(0.2f);
  engine().mixer().StartRecording();
  Object* const room = Make(R"(<Object name="Room">
    <Object name="Ears" position="5 0 0"><AudioListener/></Object>
    <Object name="Ghost" position="6 0 0"><AudioSource clip="Cry" loop="true" spatial="true" playOnEnable="true"/></Object>
  </Object>)");
  const auto listen = [this] {
    WaitSeconds(0.5);
    const std::vector<float> heard = engine().mixer().TakeRecording();
    // Just the last 2000 samples count, 1000 for each side, so the change from the state before is
    // left out. The clip lasts 0.2 s and has to loop to be heard there.
    return Vec2(Peak(std::span(heard).last(2000), 0), Peak(std::span(heard).last(2000), 1));
  };

  const Vec2 onTheRight = listen();
  EXPECT_GT(onTheRight.y, 3 * onTheRight.x);
  room->Find("Ears")->transform().Rotate({0, 180, 0});
  const Vec2 turnedRound = listen();
  EXPECT_GT(turnedRound.x, 3 * turnedRound.y);
  room->Destroy();
  EXPECT_EQ(listen(), Vec2(0));
}

TEST_F(AudioSourceTest, LipSyncFollowsTheLoudnessAndReportsStartAndEnd) {
  LipSync& lips = scene().Create("Face").AddComponent<LipSync>();
  std::vector<bool> notices;
  lips.talkStatusChanged.Connect(nullptr, [&](bool talking) { notices.push_back(talking); });
  lips.Play(Tone(0.2f, {0, 0.06f, 0.3f, 0.15f, 0.01f}));

  std::vector<int> mouths;
  // Each of the five levels lasts 0.2 s, or 6 frames, and the 3 frames at the start put each look
  // in the middle of one. The sixth look would come at frame 33, past the tone's 30, so the loop
  // ends.
  for (Frames(3); lips.IsTalking(); Frames(6)) mouths.push_back(lips.MouthIndex());
  EXPECT_THAT(mouths, testing::ElementsAre(0, 1, 3, 2, 0));
  EXPECT_THAT(notices, testing::ElementsAre(true, false));
}

}  // namespace
}  // namespace hm
