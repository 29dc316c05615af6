/*
 * Loads the story's backgrounds one at a time, puts them through their numbered actions and checks
 * which parts show, how they are coloured and what is recorded for the gallery. Show replaces the
 * current background and returns its control, while the small helpers look parts up by name under
 * m_root, so they apply to the background shown last. Some checks follow an action directly
 * because its effect is immediate; others wait for a frame or for a movement to finish.
 */
#include "stage/scenes/background_scripts.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "framework/assets/asset_service.h"
#include "state/game_loader.h"
#include "state/game_utility.h"
#include "state/records/game_data.h"
#include "support/game_test.h"

namespace hm {
namespace {

class BackgroundTest : public GameTest {
 protected:
  BackgroundTest() {
    InstallAllChapters();
    Start("EmptyScene");
    // The game data is loaded here because the gallery check in the last test reads it through
    // GameUtility.
    GameLoader::Instance().LoadGameData();
    GameLoader::Instance().Configure();
  }

  VNBackgroundControl& Show(const std::string& name) {
    // The old background goes before the new one is made, so a control returned by an earlier call
    // must not be used after this.
    if (m_root) m_root->Destroy();
    m_root = scene().Instantiate(*Service::Get<AssetService>().GetBackgroundAssets(name));
    return *m_root->GetComponent<VNBackgroundControl>();
  }

  Object& Part(std::string_view name) { return *m_root->Find(name); }
  bool Visible(std::string_view name) { return Part(name).ActiveInHierarchy(); }
  Color ColorOf(std::string_view name) { return Part(name).GetComponent<SpriteRenderer>()->GetColor(); }
  std::string_view GhostAnimation() {
    return Part("GhostRig").GetComponent<SkeletonAnimation>()->AnimationName();
  }

  Ref<Object> m_root;
};

TEST_F(BackgroundTest, EveryPlaceLoadsAndStaysBehindTheCast) {
  for (const char* name : {"ValleyRoad",           "MansionExterior", "MansionHall",
                           "InnParlour",           "DrownedStreet",   "Chapel",
                           "SiteOffice",           "MansionKitchen",  "MansionKitchenDark",
                           "InnBedroom",           "MansionCorridor", "MansionWineCellar",
                           "CountyArchive",        "MansionStudy",    "MansionLibrary",
                           "MansionAttic",         "DamTop",          "BasementElevator",
                           "MansionExteriorNight", "ValleyDawn"}) {
    SCOPED_TRACE(name);
    Show(name).RunAction(1);
    Wait(0.1);
    EXPECT_TRUE(Part("Picture").GetComponent<SpriteRenderer>()->GetSprite());
    for (const Renderer* part : m_root->GetComponentsInChildren<Renderer>()) {
      // Orders below zero keep a part behind the cast. Rain is left out of the rule.
      if (part->Owner().Name() != "Rain") EXPECT_LT(part->SortingOrder(), 0) << part->Owner().Path();
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
  }
}

TEST_F(BackgroundTest, TheAtticsGhostLungesStandsBackAndGoesLeavingItDark) {
  VNBackgroundControl& attic = Show("MansionAttic");
  attic.RunAction(1);  // Before its first frame, whose start step hides the ghost.
  Wait();
  EXPECT_TRUE(Visible("Ghost") && Visible("BloodVignette") && Visible("RedTransition"));
  EXPECT_EQ(GhostAnimation(), "04Scare");

  attic.RunAction(2);
  Wait();
  EXPECT_EQ(GhostAnimation(), "00Idle");
  EXPECT_EQ(Part("Ghost").transform().LocalScale(), Vec3(0.028f, 0.028f, 0));
  EXPECT_FALSE(Visible("BloodVignette"));

  // The attic has no state 4, so the second call leaves it in state 3, with the ghost gone and the
  // picture darkened.
  attic.RunAction(3);
  attic.RunAction(4);
  EXPECT_EQ(attic.State(), 3);
  EXPECT_FALSE(Visible("Ghost"));
  EXPECT_FLOAT_EQ(ColorOf("Picture").r, 40 / 255.0f);
}

TEST_F(BackgroundTest, TheKitchensWindowDarkensWithTheRoom) {
  Show("MansionKitchenDark").RunAction(1);
  EXPECT_TRUE(Visible("Ghost"));
  EXPECT_FLOAT_EQ(ColorOf("Window").g, 40 / 255.0f);
}

TEST_F(BackgroundTest, TheLiftsDoorsOpenAndClose) {
  VNBackgroundControl& gallery = Show("BasementElevator");
  const auto gap = [&] {
    return Part("DoorRight").transform().LocalPosition().x - Part("DoorLeft").transform().LocalPosition().x;
  };
  // The gap is measured before the first action and serves as the reference: the doors must part
  // by more than 2 and then come back to the same distance.
  const float shut = gap();
  gallery.RunAction(1);
  Wait(1.1);
  EXPECT_GT(gap(), shut + 2);
  gallery.RunAction(2);
  Wait(1.1);
  EXPECT_FLOAT_EQ(gap(), shut);
}

TEST_F(BackgroundTest, TheAtticLightCanFlashAgain) {
  VNBackgroundControl& house = Show("MansionExterior");
  for (int flash = 0; flash < 2; ++flash) {
    EXPECT_EQ(ColorOf("GhostLight").a, 0);
    house.RunAction(1);
    // The flash does not become a state, so the same action can run again. The second round begins
    // by checking that the light, above 0.5 after one second, is back at zero after three.
    EXPECT_EQ(house.State(), 0);
    Wait(1);
    EXPECT_GT(ColorOf("GhostLight").a, 0.5f);
    Wait(2);
  }
}

TEST_F(BackgroundTest, StateOneSwitchesPartsAndRecordsTheVariant) {
  // The parts in shown must be visible in state 1 alone, those in hidden in state 2 alone. A null
  // galleryId means that the place has no entry to check.
  const struct {
    const char *place, *galleryId;
    std::vector<std::string> shown, hidden;
  } cases[] = {{"MansionStudy", "MansionStudyDayNoMirror", {}, {"Mirror"}},
               {"MansionWineCellar", "MansionWineCellarMirror", {"Mirror"}, {"Dust", "Cobwebs"}},
               {"MansionExteriorNight", nullptr, {"Rain", "Fog"}, {}}};
  for (const auto& [place, galleryId, shown, hidden] : cases) {
    VNBackgroundControl& background = Show(place);
    // State 2 has to come first: an entry unlocked by state 1 stays unlocked, so the check that it
    // is still locked would fail in the other order.
    for (const int32_t state : {2, 1}) {
      background.EnterState(state);
      for (const std::string& part : shown) EXPECT_EQ(Visible(part), state == 1) << part;
      for (const std::string& part : hidden) EXPECT_EQ(Visible(part), state != 1) << part;
      if (galleryId) EXPECT_EQ(GameUtility::GetGameData().isGalleryUnlocked(galleryId), state == 1);
    }
  }
}

}  // namespace
}  // namespace hm
