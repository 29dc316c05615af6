/*
 * Builds a two-bone rig in memory and checks how it loads, poses, mixes, reports events and is
 * drawn. Puppet describes the rig, the fixture puts it with its atlas and picture into the
 * engine's resources, and Player makes an object that plays it and notes what it reports in
 * m_heard. The animations key different properties or values, so a pose tells which of them had a
 * part in it.
 */
#include "engine/animation/skeleton_animation.h"
#include "engine/render/graphics.h"
#include "support/engine_test.h"

namespace hm {
namespace {

using enum RigProperty;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kAtlas[] = "page 8 8\nregion calm 0 0 4 4\nregion pale 4 0 4 4\n";
constexpr int kRoot = 0, kArm = 1;

Timeline Ramp(RigProperty property, float from, float to) {
  return {{property, kArm}, {{0, from}, {1, to, KeyCurve::Linear}}};
}

// An arm 100 pixels from the root, with a square picture on it.
SkeletonData Puppet() {
  // Both skins call their attachment calm and differ in the region alone, so the region's name
  // shows which skin is worn. The key of -1 in Vanish takes the picture away from 0.5 s on.
  const Rect square{{-10, -10}, {10, 10}};
  return {.bones = {{"root"}, {"arm", kRoot, {100, 0}}},
          .slots = {{"face", kArm, false, {"calm"}, 0}},
          .skins = {{"default", {{"calm", 0, {"calm"}, square}}}, {"GHOST", {{"calm", 0, {"pale"}, square}}}},
          .animations = {
              {"Slide", 1, 0, {Ramp(X, 0, 30), Ramp(Y, 8, 8)}, {{0, "begin"}, {1, "end"}}},
              {"Stay", 1, 0, {Ramp(X, 90, 90)}, {{0.5f, "tick"}}},
              {"Turn", 1, 0, {Ramp(Rotation, 45, 45)}},
              {"Vanish", 1, 0, {{{RigProperty::Attachment, 0}, {{0.5f, -1, KeyCurve::Step}}}}},
          }};
}

class SkeletonTest : public EngineTest {
 protected:
  SkeletonTest() {
    m_resources = {{"puppet.skel.cbor", Puppet().Pack()},
                   {"puppet.atlas.txt", kAtlas},
                   {"puppet.png", Bitmap({8, 8}, {255, 255, 255, 255}).EncodePng()}};
  }

  SkeletonAnimation& Player(const std::string& attributes = R"(rig="puppet")") {
    m_player =
        Make("<Object><SkeletonAnimation " + attributes + "/></Object>")->GetComponent<SkeletonAnimation>();
    m_player->onEvent.Connect(nullptr,
                              [this](int32_t, const SkeletonEvent& e) { m_heard.push_back(e.name); });
    m_player->onComplete.Connect(nullptr,
                                 [this](int32_t track) { m_heard.push_back(fmt::format("done {}", track)); });
    return *m_player;
  }
  float Arm(RigProperty property) { return m_player->GetSkeleton()->Bones()[kArm].pose[property]; }

  SkeletonAnimation* m_player = nullptr;
  std::vector<std::string> m_heard;
};

TEST_F(SkeletonTest, AnimationsBlendOverThePoseByWeight) {
  Skeleton skeleton(SkeletonData::Load("puppet", Puppet().Pack(), kAtlas));
  const auto apply = [&](std::string_view name, float time, bool loop, float weight) {
    skeleton.Data().FindAnimation(name)->Apply(skeleton, time, time, loop, weight);
    return skeleton.Bones()[kArm].pose[X];
  };
  // Past the end, 1.5 wraps to 0.5 in a loop and is held at 1 otherwise, which gives 15 and 30.
  // The third call starts from that 30: a quarter of the way to 90 is 45.
  EXPECT_FLOAT_EQ(apply("Slide", 1.5f, true, 1), 15);
  EXPECT_FLOAT_EQ(apply("Slide", 1.5f, false, 1), 30);
  EXPECT_FLOAT_EQ(apply("Stay", 0, false, 0.25f), 45);

  apply("Vanish", 0.4f, false, 1);
  apply("Vanish", 0.6f, false, 0.4f);
  EXPECT_TRUE(skeleton.Slots()[0].attachment) << "neither before its key, nor at a small weight";
  apply("Vanish", 0.6f, false, 0.6f);
  EXPECT_FALSE(skeleton.Slots()[0].attachment);
}

TEST_F(SkeletonTest, BonesPassOnPlaceAndColourAndWavesDoNotPileUp) {
  SkeletonData data = Puppet();
  data.bones[kRoot].setup[Rotation] = 90;
  data.bones[kRoot].setup[Alpha] = 0.5f;
  // The sway reaches 20 pixels with a period of 4 s, so after 1 s it is at its peak. The arm then
  // lies 100 + 20 pixels out, turned upwards by the root's 90 degrees, which is 1.2 in world
  // units. Offsets left over from earlier steps would show as a different y.
  data.waves = {{{X, kArm}, WaveShape::Sway, 20, 4}};
  Skeleton skeleton(SkeletonData::Load("puppet", data.Pack(), kAtlas));
  for (int i = 0; i < 10; ++i) {
    skeleton.Update(0.1f);
    skeleton.UpdateWorldTransform();
  }
  const BoneWorld& arm = skeleton.Bones()[kArm].world;
  EXPECT_NEAR(arm.origin.x, 0, 1e-4);
  EXPECT_NEAR(arm.origin.y, 1.2, 1e-4);
  EXPECT_EQ(arm.color.a, 0.5f);
}

TEST_F(SkeletonTest, AQueuePlaysInOrderAndTellsEachEventOnce) {
  SkeletonAnimation& player = Player();
  player.SetAnimation(0, "Slide", false);
  player.AddAnimation(0, "Stay", true);
  player.SetAnimation(1, "Turn", false);
  WaitSeconds(3.2);
  // Slide and Turn both end at 1 s. Stay then loops, ticking at 1.5 and 2.5 and ending its passes
  // at 2 and 3; its next tick, at 3.5, lies past the 3.2 s waited.
  EXPECT_THAT(m_heard, ElementsAre("begin", "end", "done 0", "done 1", "tick", "done 0", "tick", "done 0"));
  EXPECT_EQ(Arm(X), 90);
  EXPECT_EQ(Arm(Y), 0) << "what only the earlier animation keyed is back in the set-up pose";
  EXPECT_EQ(Arm(Rotation), 45) << "a finished animation holds";
}

TEST_F(SkeletonTest, AnInterruptedAnimationMixesOutUnlessItWasNeverShown) {
  SkeletonAnimation& player = Player(R"(rig="puppet" animation="Turn" mix="1")");
  // No frame has passed since Turn was set, so there is nothing to mix from, and Slide counts in
  // full at once.
  player.SetAnimation(0, "Slide", false);
  Frames();
  EXPECT_EQ(Arm(Rotation), 0);
  EXPECT_EQ(Arm(Y), 8);

  WaitSeconds(1);
  player.SetAnimation(0, "Stay", true);
  WaitSeconds(0.5);
  // Half of the 1 s mix is over: X is midway from 30 to 90, and Y, which Stay does not key, has
  // fallen from 8 to 4 on its way to the set-up pose.
  EXPECT_NEAR(Arm(X), 60, 0.01);
  EXPECT_NEAR(Arm(Y), 4, 0.01);
}

TEST_F(SkeletonTest, RequestsWaitForTheRigAndSlotsKeepWhatCodeGaveThem) {
  SkeletonAnimation& player = Player("");
  player.SetSkin("GHOST");
  player.SetAnimation(0, "Stay", true);
  Frames();
  // Brings the skeleton that the requests above waited for, so the slot can be looked up after
  // this line and not before.
  player.SetRig(SkeletonDataAsset::Load(engine().assets(), "puppet"));
  SkeletonSlot& face = *player.GetSkeleton()->FindSlot("face");
  face.color.a = 0.25f;
  // A request that fails must leave Stay playing, hence the 90 below.
  player.SetAnimation(0, "Missing", false);
  EXPECT_THAT(TakeErrors(), ElementsAre("The rig puppet has no animation Missing"));
  Frames();
  EXPECT_EQ(Arm(X), 90);
  EXPECT_EQ(face.attachment->region.name, "pale");
  EXPECT_EQ(face.color.a, 0.25f);
}

TEST_F(SkeletonTest, AHandlerMayTakeTheRigAway) {
  SkeletonAnimation& player = Player(R"(rig="puppet" animation="Slide")");
  player.onEvent.Connect(nullptr, [&](int32_t, const SkeletonEvent& e) {
    // The completion of Slide is still due at its end event; with the rig gone, no "done 0" may
    // follow.
    if (e.name == "end") player.SetRig(nullptr);
  });
  WaitSeconds(1.5);
  EXPECT_THAT(m_heard, ElementsAre("begin", "end"));
}

TEST_F(SkeletonTest, UnderACanvasItIsDrawnOnceInPixelsAndFadesWithItsGroup) {
  Make(R"(<Object>
            <Camera/>
            <Object> <Canvas/> <CanvasGroup alpha="0.5"/>
              <Object> <SkeletonAnimation rig="puppet" animation="Stay"/> <SkeletonGraphic/> </Object>
            </Object>
          </Object>)");
  Frames();
  const DrawList& list = engine().graphics().BuildList();
  const Vec2 screen = list.ScreenSize();
  std::vector<float> places;
  for (const DrawList::Vertex& vertex : list.Vertices()) {
    if (vertex.color.a == 255) continue;  // the camera's background
    EXPECT_NEAR(vertex.color.a, 128, 1);
    places.push_back(std::round((vertex.position.x - screen.x / 2) * 1920 / screen.x));
  }
  // The arm stands at 100 + 90 = 190 on a canvas 1920 wide, and its square reaches 10 to each
  // side. Four corners mean one quad; a second drawing would add more.
  EXPECT_THAT(places, ElementsAre(180, 200, 200, 180));
}

TEST_F(SkeletonTest, DamagedDataIsNamedAndGivesNothing) {
  const auto spoiled = [](auto spoil) {
    SkeletonData data = Puppet();
    spoil(data);
    return data.Pack();
  };
  const std::string sound = Puppet().Pack();
  // Among the spoiled rigs, one makes the arm its own parent and one aims a timeline at bone 7 of
  // two. The last two cases pair whole data with a bad atlas: the first lacks the region pale, the
  // second places it at 6 with a width of 4, beyond the page's 8.
  const std::pair<std::string, std::string> cases[] = {
      {"", kAtlas},
      {sound.substr(0, sound.size() / 2), kAtlas},
      {std::string(200'000, '\x81'), kAtlas},
      {spoiled([](auto& data) { data.bones[kArm].parent = kArm; }), kAtlas},
      {spoiled([](auto& data) { data.animations[2].timelines[0].channel.target = 7; }), kAtlas},
      {spoiled([](auto& data) { data.skins[0].attachments[0].triangles = {0, 1, 2}; }), kAtlas},
      {spoiled([](auto& data) { data.animations[0].duration = NAN; }), kAtlas},
      {sound, "page 8 8\nregion calm 0 0 4 4\n"},
      {sound, "page 8 8\nregion calm 0 0 4 4\nregion pale 6 0 4 4\n"},
  };
  for (const auto& [packed, atlas] : cases) {
    EXPECT_FALSE(SkeletonData::Load("puppet", packed, atlas));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("puppet")));
  }
}

}  // namespace
}  // namespace hm
