/*
 * Checks how characters look and move by commanding a VNCharacterControl, running frames and
 * reading the rig's bones and slots. Bone angles tell of arms, stances and gestures, while
 * attachment names tell of eyelids, gaze and lips. Expected angles are worked out from the
 * animation data itself, so they follow the rig when it changes. The last two tests call the blend
 * curve and the mouth smoother directly, with no scene or character.
 */
#include <set>

#include "engine/animation/skeleton_renderer.h"
#include "engine/io/files.h"
#include "engine/render/sprite.h"
#include "framework/assets/asset_service.h"
#include "stage/characters/vn_character_control.h"
#include "stage/characters/vn_character_skeleton_controller.h"
#include "support/engine_test.h"
#include "support/game_test.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class CharacterTest : public GameTest {
 protected:
  // A scene must be running before Add can instantiate anything into it.
  CharacterTest() { Start("EmptyScene"); }

  // m_object moves to the newest character, and Rig, Angle, Picture and Watch read through it. A
  // test with two characters must set m_object back to look at the first again. The template is
  // dereferenced unchecked, so the key must exist.
  VNCharacterControl& Add(const std::string& key = "Isabella", int32_t count = 1) {
    m_object = scene().Instantiate(*Service::Get<AssetService>().LoadFromResource("CharacterTemplates", key));
    VNCharacterControl& character = *m_object->GetComponent<VNCharacterControl>();
    character.Init(key, "Pose01", "Side01", "Emotion00Default", 0, count);
    return character;
  }

  SkeletonRenderer& Rig() { return *m_object->GetComponentInChildren<SkeletonRenderer>(); }
  float Angle(std::string_view bone) {
    return Rig().GetSkeleton()->FindBone(bone)->pose[RigProperty::Rotation];
  }
  // A slot that shows nothing gives an empty string, which tests compare like any other picture.
  std::string Picture(std::string_view slot) {
    const Attachment* attachment = Rig().GetSkeleton()->FindSlot(slot)->attachment;
    return attachment ? attachment->name : "";
  }

  // The angle at which an animation leaves a bone.
  float AngleAfter(std::string_view name, std::string_view bone) {
    // A separate skeleton over the same data takes the pose, so the character on stage is not
    // disturbed. No other animation is mixed in, which makes the result an exact target. The name
    // must exist, since it is dereferenced unchecked.
    Skeleton skeleton(Rig().Rig()->data);
    const RigAnimation& animation = *skeleton.Data().FindAnimation(name);
    animation.Apply(skeleton, 0, animation.duration, false);
    return skeleton.FindBone(bone)->pose[RigProperty::Rotation];
  }

  // What a slot shows for that long, without repeats.
  std::vector<std::string> Watch(std::string_view slot, double seconds) {
    std::vector<std::string> seen;
    // Frames of 10 ms are short enough to catch brief pictures. A picture is noted when it differs
    // from the last one noted, so open, open, half, open gives open, half, open.
    for (double time = 0; time < seconds; time += 0.01) {
      engine().RunFrame(0.01);
      if (seen.empty() || seen.back() != Picture(slot)) seen.push_back(Picture(slot));
    }
    return seen;
  }

  Ref<Object> m_object;
};

TEST_F(CharacterTest, TheWholeCastHasEveryAnimationAndAPortraitOfEachEmotionThatIsItsOwn) {
  for (const char* key :
       {"Isabella", "Ashton", "Hannah", "Marianne", "Rebecca", "Zachary", "Luke", "Ghost"}) {
    Add(key);
    std::set<std::vector<uint8_t>> portraits;
    for (const std::string& name : RequiredCharacterAnimations()) {
      EXPECT_TRUE(Rig().Rig()->data->FindAnimation(name)) << key << " lacks " << name;
      // Names that are not emotions need just an animation; the others need a portrait too.
      if (!FindEmotion(name)) continue;
      const auto portrait =
          Service::Get<AssetService>().GetRegularAsset<Sprite>("portraits", key + ('_' + name));
      ASSERT_TRUE(portrait) << key << name;
      const auto bytes = portrait->GetTexture()->Bytes();
      // Identical textures collapse into one entry of the set, so two emotions sharing a picture
      // would leave fewer than 27.
      portraits.emplace(bytes.begin(), bytes.end());
    }
    EXPECT_EQ(portraits.size(), 27u) << key;
  }
}

TEST_F(CharacterTest, FadesInMovesTurnsAndFadesAway) {
  VNCharacterControl& character = Add("Ashton", 3);
  const Transform& place = m_object->transform();
  EXPECT_LT(Rig().GetColor().a, 0.1f);
  character.Move(2, 1.5f, 2, false);
  character.Scale(1.2f, 2, false);
  Wait(0.2);
  // The turn comes 0.2 seconds into the scaling. Facing is the sign of the x scale, so the end
  // must be -1.2 and not the 1.2 that the scaling was asked for.
  character.ChangeDirection(-1);
  Wait(0.7);
  EXPECT_EQ(Rig().GetColor().a, 1);
  EXPECT_EQ(place.Position(), Vec3(1.5f, 0, -1.5f));
  EXPECT_EQ(place.LocalScale(), Vec3(-1.2f, 1.2f, 0)) << "a turn during a scaling holds";

  character.Move(1, 0, 0, false);
  // The forced move starts while the one before it is still under way, and the character must end
  // at its target, (-1, 2), with the depth unchanged.
  character.Move(1, -1, 2, true);
  character.DestroyObject(false);
  Wait(0.3);
  EXPECT_EQ(place.Position(), Vec3(-1, 2, -1.5f)) << "a forced move ends the one under way";
  EXPECT_NEAR(Rig().GetColor().a, 0.35, 0.1);
  Wait(0.3);
  // The reference tests false once its object is destroyed, here within 0.6 seconds of the
  // request.
  EXPECT_FALSE(m_object);
}

TEST_F(CharacterTest, BlinksAndLooksAsItsEmotionSays) {
  VNCharacterControl& character = Add();
  // The time is long enough for one whole blink, from the resting picture down to closed and back.
  // A shy character rests at half-open lids, so its blink begins and ends there.
  EXPECT_THAT(Watch("EYELIDS", 5.35), ElementsAre("lids-open", "lids-half", "lids-slit", "lids-closed",
                                                  "lids-slit", "lids-half", "lids-open"));
  Add().ChangeEmotion("Emotion06Shy");
  EXPECT_THAT(Watch("EYELIDS", 5.35),
              ElementsAre("lids-half", "lids-slit", "lids-closed", "lids-slit", "lids-half"));
  EXPECT_EQ(Picture("EYECORNEA"), "gaze-right");

  // The second Add took over m_object, so it is pointed back at the first character.
  m_object = &character.Owner();
  character.ChangeEye(2);
  character.ChangeEye(5);
  EXPECT_THAT(Watch("EYECORNEA", 0.1), ElementsAre("gaze-left"));
  character.ChangeEye(0);
  character.ChangeEmotion("Emotion03Jolly");
  // Six seconds is longer than the span in which the others blinked, so a single picture means
  // that these lids do not blink.
  EXPECT_THAT(Watch("EYELIDS", 6), ElementsAre("lids-laugh"));
  EXPECT_EQ(Picture("EYECORNEA"), "");
}

TEST_F(CharacterTest, ArmsTravelStraightToTheirPoseOrAreThereAtOnceWhenForced) {
  VNCharacterControl& character = Add();
  const auto shows = [&](const std::string& pose) {
    return Angle("near-forearm") == AngleAfter(pose + "FadeIn", "near-forearm");
  };
  character.ChangeArm("Pose03", true);
  Wait();
  EXPECT_TRUE(shows("Pose03"));

  // The braces matter: minmax over a list returns values, while its two-argument form would return
  // references to temporaries that die at the end of this line.
  const auto [low, high] = std::minmax({Angle("near-forearm"), AngleAfter("Pose05FadeIn", "near-forearm")});
  character.ChangeArm("Pose05", false);
  Wait(0.3);
  EXPECT_THAT(Angle("near-forearm"), testing::AllOf(testing::Gt(low), testing::Lt(high)));

  // No frame runs between the two requests, so the second has to replace a forced change that was
  // just made.
  character.ChangeArm("Pose09", true);
  character.ChangeArm("Pose04", false);
  Wait(1);
  EXPECT_TRUE(shows("Pose04")) << "the last change asked for wins";

  // An unknown pose logs two errors, and the valid change after it must still work.
  character.ChangeArm("Pose99", false);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Pose99FadeIn"), HasSubstr("change arm")));
  character.ChangeArm("Pose01", false);
  Wait(1);
  EXPECT_TRUE(shows("Pose01"));
}

TEST_F(CharacterTest, AChangeOfStanceEndsAGestureAndAnUnknownOneChangesNothing) {
  VNCharacterControl& character = Add();
  character.PlayAnimation("Nod", false);
  Wait(0.2);
  // Init set Side01, and the error names a transition built from the old and new stance,
  // "Side01-Side09". The nod must go on, which the gesture bone shows by staying below -3.
  character.ChangePose("Side09", false);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Side01-Side09"), HasSubstr("poseID: Side09")));
  Wait();
  EXPECT_LT(Angle("gesture"), -3);

  character.ChangePose("Side02", false);
  Wait();
  EXPECT_EQ(Angle("gesture"), 0);
  // Right after the change the gesture is gone, but the body is still within 0.2 of its old idle.
  // It reaches the new idle over the next second, whereas the forced change below is there at
  // once.
  EXPECT_NEAR(Angle("poise"), AngleAfter("Side01-Idle", "poise"), 0.2);
  Wait(1);
  EXPECT_EQ(Angle("poise"), AngleAfter("Side02-Idle", "poise"));
  character.ChangePose("Side03", true);
  Wait();
  EXPECT_EQ(Angle("poise"), AngleAfter("Side03-Idle", "poise"));
}

TEST_F(CharacterTest, AOneOffOfAnyLengthPlaysEachOfItsSoundsOnce) {
  // Add is not used because the rig has to be replaced before Init.
  m_object =
      scene().Instantiate(*Service::Get<AssetService>().LoadFromResource("CharacterTemplates", "Luke"));
  // The new animation goes into a copy, which keeps it out of the data that the loaded asset
  // holds.
  auto data = std::make_shared<SkeletonData>(*Rig().Rig()->data);
  // Sounds sit at the very start and very end of a 0.05 second animation, where a frame could most
  // easily skip or repeat them. The plain "sfx" and "sfx_Mute" events are expected to ask for no
  // sound.
  data->animations.push_back(
      {"Twitch",
       0.05f,
       0,
       {},
       {{0, "sfx_First", ""}, {0, "sfx", ""}, {0, "sfx_Mute"}, {0.05f, "sfx_Last", ""}}});
  Rig().SetRig(std::make_shared<SkeletonDataAsset>(SkeletonDataAsset{data, Rig().Rig()->pages}));
  VNCharacterControl& character = *m_object->GetComponent<VNCharacterControl>();
  character.Init("Luke", "Pose01", "Side01", "Emotion00Default", 0, 1);
  character.PlayAnimation("Twitch", false);
  Wait(1);

  // There are no such sounds, so each attempt leaves its name in the log.
  std::vector<std::string> errors = TakeErrors();
  // Neighbouring repeats are merged, as one attempt may log more than once. First, Last, First
  // would still keep three entries and fail.
  errors.erase(std::unique(errors.begin(), errors.end()), errors.end());
  EXPECT_THAT(errors, ElementsAre(HasSubstr("EventSFX/First"), HasSubstr("EventSFX/Last")));
}

TEST_F(CharacterTest, TheMouthFollowsASpokenLineAndThenReturnsToTheEmotion) {
  const std::string wave = m_data / "line.wav";
  // The voice is made by the flite program, which must be installed where the tests run.
  ASSERT_EQ(std::system(("flite -t 'Who is there? ... Answer me, whoever you are.' -o " + wave).c_str()), 0);
  WriteZip(m_data / "GameDLC/chapterisabellavf", {{"CH1S1_TEST.wav", *ReadFile(wave)}});

  VNCharacterControl& character = Add();
  character.ChangeEmotion("Emotion08Worried");
  character.CharacterTalk("CH1S1_TEST", 0);
  // Five seconds outlasts the line, so the last shape seen must be that of the worried emotion.
  const auto shapes = Watch("LIPS", 5);
  EXPECT_GT(shapes.size(), 12u);
  EXPECT_THAT(shapes, testing::IsSupersetOf({"lips-rest", "lips-talk1", "lips-talk2", "lips-talk3"}));
  EXPECT_EQ(shapes.back(), "lips-fret");

  character.CharacterTalk("CH1S1_TEST", 0);
  // Stopping is tried while the mouth shows a talking shape, so something has to put it back. The
  // missing line that follows must log its name and leave the lips alone.
  WaitUntil([&] { return Picture("LIPS") == "lips-talk3"; });
  character.StopTalking();
  character.CharacterTalk("CH1S1_NONE", 0);
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("File:Isabella/CH1S1_NONE")));
  EXPECT_THAT(Watch("LIPS", 1), ElementsAre("lips-fret"));
}

TEST(BlendCurve, StaysFiniteAndWithinBoundsHoweverShortTheAnimation) {
  for (const float length : {0.0f, 0.01f, 0.1f, 0.15f, 0.2f, 0.3f, 0.5f, 0.55f, 1.0f, 3.0f}) {
    // For lengths under 0.5 the last argument is negative, for example -0.2 at 0.3, so a short
    // animation must not produce a broken curve.
    for (const Curve& curve : {VNCharacterSkeletonController::BlendCurve(length, 0.1f, length - 0.5f),
                               VNCharacterSkeletonController::BlendCurve(length, 0.15f, 0.15f)}) {
      float highest = 0;
      for (int step = 0; step <= 200; ++step) {
        const float weight = curve.Evaluate(length * static_cast<float>(step) / 200);
        // NaN fails both comparisons, so this also catches weights that are not numbers.
        ASSERT_TRUE(weight >= 0 && weight <= 1) << length << ": " << weight;
        highest = std::max(highest, weight);
      }
      EXPECT_EQ(curve.Evaluate(0), 0);
      // Even a short animation must reach nearly full weight at some point. At zero length the
      // samples all fall on time 0, where the weight is 0.
      if (length > 0) EXPECT_GT(highest, 0.99f) << length;
    }
  }
}

TEST(MouthSmoother, WalksToTheWinnerOfEachVoteAndIgnoresAStraySample) {
  MouthSmoother smoother;
  std::vector<int> shown{0};
  // Each answer is fed back as the current shape, which moves by at most one step: three samples
  // of 3 lead from 0 through 1 and 2 to 3. The lone 0 changes nothing. Of the seven 1s at the end,
  // five leave the mouth at 3, the sixth brings 2 and the seventh 1.
  for (const int sample : {3, 3, 3, 3, 0, 3, 3, 1, 1, 1, 1, 1, 1, 1}) {
    shown.push_back(smoother.Next(shown.back(), sample, 0.04f));
  }
  EXPECT_THAT(shown, ElementsAre(0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1));
}

}  // namespace
}  // namespace hm
