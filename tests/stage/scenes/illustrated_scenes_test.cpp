/*
 * Walks the illustrated scenes through their scripts and compares what the rigs and parts do with
 * the script's steps. SetUp loads the game data and parses the gallery list, Open swaps in a
 * scene, ExpectPerformed checks one list of steps, and TakeUnlocked reports the gallery entries
 * gained since it was last called. The first test drives every script with these helpers; the
 * others cover variants, early states and sound events. The helpers work on m_scene, so a scene
 * has to be opened before they are used.
 */
#include "engine/animation/skeleton_animation.h"
#include "engine/io/assets.h"
#include "engine/scene/template.h"
#include "stage/scenes/illustrated_scene.h"
#include "state/data/collection_data.h"
#include "state/game_loader.h"
#include "state/game_utility.h"
#include "state/records/game_data.h"
#include "support/game_test.h"

namespace hm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using Verb = SceneStep::Verb;

class IllustratedScenesTest : public GameTest {
 protected:
  void SetUp() override {
    InstallAllChapters();
    Start("EmptyScene");
    GameLoader::Instance().LoadGameData();
    GameLoader::Instance().Configure();
    const auto file = engine().assets().TryLoad<TextAsset>("xmlfiles:GalleryData");
    m_gallery = VNGalleryData::Parse(file->text, "GalleryData").value();
  }

  IllustratedScene& Open(std::string_view name) {
    // The previous scene is destroyed first, so a reference from an earlier call must not be kept
    // across this one.
    if (m_scene) m_scene->Owner().Destroy();
    m_scene =
        Ref(scene().Instantiate(fmt::format("BGCGTemplates/{}", name)))->GetComponent<IllustratedScene>();
    return *m_scene;
  }

  SkeletonAnimation& Rig(std::string_view name) {
    return *Ref(m_scene->Part(name).GetComponent<SkeletonAnimation>());
  }

  void WaitForAnimation(std::string_view object, std::string_view name, size_t track = 0) {
    WaitUntil([&] { return Rig(object).AnimationName(track) == name; }, 20, name);
  }

  // Every rig begins at once, and comes to its last animation in time.
  void ExpectPerformed(const SceneSteps& steps) {
    // Two passes are needed. This one checks the first animations before any time passes; waiting
    // on one rig here would let the others move on before their turn.
    for (const SceneStep& step : steps) {
      SCOPED_TRACE(step.object);
      const Object& part = m_scene->Part(step.object);
      if (step.verb == Verb::Show || step.verb == Verb::Hide) {
        EXPECT_EQ(part.ActiveSelf(), step.verb == Verb::Show);
      } else if (step.verb == Verb::Play || step.verb == Verb::PlayOnce || step.verb == Verb::SetAnimation) {
        EXPECT_TRUE(part.ActiveInHierarchy());
        EXPECT_EQ(Rig(step.object).AnimationName(), step.names.front());
      }
    }
    for (const SceneStep& step : steps) {
      if (step.verb == Verb::FadeIn || step.verb == Verb::FadeOut) {
        WaitUntil([&] { return Rig(step.object).GetColor().a == (step.verb == Verb::FadeIn ? 1 : 0); });
      } else if (step.verb != Verb::SetSkin && !step.names.empty()) {
        WaitForAnimation(step.object, step.names.back(), step.track);
      }
    }
  }

  // The gallery's entries that have been unlocked since the last call, as "ID in STATE".
  std::vector<std::string> TakeUnlocked() {
    std::vector<std::string> entries;
    for (const VNGalleryBatch& batch : m_gallery.VNGalleryBatches) {
      for (const VNGalleryItem& item : batch.VNGalleryItems) {
        // The order of the two conditions matters: insert marks an entry as taken, so it must run
        // only for an unlocked one. A locked entry marked early would go unreported when it is
        // unlocked later.
        if (GameUtility::GetGameData().isGalleryUnlocked(item.AssetName) &&
            m_taken.insert(item.AssetName).second) {
          entries.push_back(item.AssetName + " in " + item.BGAction);
        }
      }
    }
    return entries;
  }

  Ref<IllustratedScene> m_scene;
  VNGalleryData m_gallery;
  std::set<std::string> m_taken;
};

TEST_F(IllustratedScenesTest, EverySceneGoesThroughEveryState) {
  // Scripts added or removed have to be matched here, so none drops out of the loop unnoticed.
  ASSERT_EQ(SceneScripts().size(), 57u);
  for (const SceneScript& script : SceneScripts()) {
    SCOPED_TRACE(script.name);
    // No script has a state 9, so the scene must stay in state 0 and show its start steps.
    Open(script.name).RunAction(9);
    EXPECT_EQ(m_scene->State(), 0);
    ExpectPerformed(script.start);

    for (const SceneState& state : script.states) {
      SCOPED_TRACE(state.number);
      m_scene->RunAction(state.number);
      EXPECT_EQ(m_scene->State(), state.number);
      ExpectPerformed(state.steps);

      // A group is whole with its last member, and the gallery then opens it in the state that shows them
      // all.
      const bool isGroup = !script.group.empty();
      std::vector<std::string> expected;
      // With a group of three, states 1 and 2 unlock nothing and state 3 unlocks the entry, listed
      // as "in 7". Outside a group, a state with a gallery ID unlocks it under its own number.
      if (isGroup ? state.number == std::ssize(script.group) : !state.galleryId.empty()) {
        expected.push_back(fmt::format("{} in {}", state.galleryId, isGroup ? 7 : state.number));
      }
      EXPECT_EQ(TakeUnlocked(), expected);
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  }
}

TEST_F(IllustratedScenesTest, AVariantRecordsItsOwnPicture) {
  for (const auto& [name, entry] :
       std::map<std::string, std::string>{{"CGHannahKillingKylie", "CGEpilogue/CGHannahKillingKylie1 in 1"},
                                          {"CGChapterSixSecurityCameraNoIsabella",
                                           "CGChapter6/CGChapterSixSecurityCameraNoIsabella2 in 1"}}) {
    Open(name).RunAction(1);
    // Entries already taken are left out, so the second scene must yield its own picture and
    // nothing besides.
    EXPECT_THAT(TakeUnlocked(), ElementsAre(entry));
  }
}

TEST_F(IllustratedScenesTest, AStateSetAsTheSceneIsMadeOutlastsItsStart) {
  // The state is entered before the scene's first frame. The wait lets the start steps run, and
  // they must not put back the animation or hide the speed lines.
  Open("CGChapterTwoHannahKneelingKitchenHatch1").EnterState(1);
  Wait(0.2);
  EXPECT_EQ(Rig("m_GhostAndHannah").AnimationName(), "Animation01");
  EXPECT_TRUE(m_scene->Part("m_Speedline").ActiveSelf());
}

TEST_F(IllustratedScenesTest, TheSmilingGhostsRigNamesTheLoopThatFollows) {
  Open("CGChapterOneGhostSmilingIsabellaAction").RunAction(1);
  EXPECT_EQ(Rig("m_ghostAnimation").AnimationName(), "01GhostSmileCroak");
  WaitForAnimation("m_ghostAnimation", "02GhostSmile");
  // The action plays the animation without becoming the scene's state.
  EXPECT_EQ(m_scene->State(), 0);
}

TEST_F(IllustratedScenesTest, TheVideoCameraStartsAndStopsItsLoops) {
  IllustratedScene& camera = Open("CGChapterFourMarianneVideoCamera");
  for (const auto& [start, stop, clip] : {std::tuple("sfx_ghost", "sfx_ghoststop", "GhostPhoneStaticSFX"),
                                          std::tuple("sfx_staticloop", "sfx_staticstop", "BaseNoiseSFX")}) {
    // The events are handed over directly, with no animation running, and the clip must start or
    // stop at once, as no time passes between call and check.
    camera.HandleEvent(0, {.name = start});
    EXPECT_THAT(Sounds(), Contains(clip));
    camera.HandleEvent(0, {.name = stop});
    EXPECT_THAT(Sounds(), testing::Not(Contains(clip)));
  }
}

}  // namespace
}  // namespace hm
