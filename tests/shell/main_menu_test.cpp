#include <nlohmann/json.hpp>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_mesh.h"
#include "engine/io/files.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/toggle.h"
#include "framework/persistence/save_encoding.h"
#include "framework/services/local_path.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "shell/title/main_menu_controller.h"
#include "stage/effects/rotation_ping_pong_script.h"
#include "state/saves/save_files.h"
#include "support/fifo_watch.h"
#include "title_test.h"

namespace hm {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class MainMenuTest : public TitleTest {
 protected:
  MainMenuTest() {
    Stage(1, R"(say vntext='one' name='None'
                say vntext='two' name='None'
                say vntext='three' name='None')");
  }

  void PlayToAnAutoSave() {
    Click("NewGameButton");
    WaitUntil([] { return ObserveStory().has_value(); });
    WaitForLine("one");
    Wait(11);
    Next();
    WaitForLine("two");
  }
  void BackToTitle() {
    Service::Get<SceneService>().Restart();
    WaitForTitle();
  }
  bool Visible(std::string_view name) { return Ref(scene().Find(name))->ActiveInHierarchy(); }
};

TEST_F(MainMenuTest, AKilledGameOffersItsFirstAutoSave) {
  StartToTitle();
  EXPECT_FALSE(HasControl("ContinueButton"));
  PlayToAnAutoSave();
  Wait(0.5);
  const TempFolder atTheKill;
  std::filesystem::copy(m_data / "State", atTheKill / "State", std::filesystem::copy_options::recursive);
  Quit();
  std::filesystem::remove_all(m_data / "State");
  std::filesystem::rename(atTheKill / "State", m_data / "State");

  StartToTitle();
  EXPECT_TRUE(HasControl("ContinueButton"));
}

TEST_F(MainMenuTest, ContinueWithADamagedOrMissingSlotLeavesTheTitleWorking) {
  StartToTitle();
  PlayToAnAutoSave();
  BackToTitle();
  const std::string path = SaveFile::Slot(GameConstants::GAME_AUTOSAVE_SAVE_SLOT).path;
  WriteFile(path, "not a save");
  Click("ContinueButton");
  EXPECT_TRUE(Shows(Localized("slotDamagedMsg")));
  Click("YesButton");
  EXPECT_EQ(ReadFile(path), "not a save");
  TakeErrors();

  RemoveFile(path);
  Click("ContinueButton");
  EXPECT_TRUE(Shows(Localized("slotMissingMsg")));
  Click("YesButton");
  EXPECT_TRUE(HasControl("NewGameButton"));
}

// A slot that decrypts, with its position changed: one value of it, or the whole under "player_m_state".
TEST_F(MainMenuTest, ASavedPositionThatCannotBePlayedIsRefusedByContinueAndByLoad) {
  const std::pair<std::string_view, Json> positions[] = {
      {"currentChapter", "1"},         {"currentChapter", Json::array({1})},
      {"currentChapter", true},        {"currentIndexValue", 1e308},
      {"currentIndexValue", "2"},      {"tempChoices", 12},
      {"tempChoices", Json::object()}, {"currentChapter", 9},  // No script has that number.
      {"currentChapter", 0},           {"currentChapter", -1},
      {"player_m_state", nullptr}};
  StartToTitle();
  PlayToAnAutoSave();
  Click("SaveButton");
  Click("Slot0");
  Wait(0.1);
  BackToTitle();
  const std::string autoSave = SaveFile::Slot(GameConstants::GAME_AUTOSAVE_SAVE_SLOT).path;
  const std::string slot = SaveFile::Slot(0).path;
  const Json good = *DecodeSave(*ReadFile(slot), SaveEncoding::Encrypted).GetDictionaryInfo();

  for (const auto& [key, value] : positions) {
    SCOPED_TRACE(testing::Message() << key << " " << value.dump());
    Json bad = good;
    (key == "player_m_state" ? bad : bad["player_m_state"])[key] = value;
    const std::string file = EncodeSave(bad, SaveEncoding::Encrypted);
    WriteFile(autoSave, file);
    WriteFile(slot, file);

    Click("ContinueButton");
    EXPECT_TRUE(Shows(Localized("slotDamagedMsg")));
    Click("YesButton");
    EXPECT_TRUE(HasControl("NewGameButton"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(autoSave)));

    Click("LoadButton");
    Click("Slot0");
    Click("YesButton");
    EXPECT_TRUE(Shows(Localized("slotDamagedMsg")));
    Click("YesButton");
    EXPECT_THAT(ObservePopups(), ElementsAre("MobileSaveLoadCanvas"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(slot)));
    Click("CloseButton");

    EXPECT_EQ(ReadFile(autoSave), file);
    EXPECT_EQ(ReadFile(slot), file);
  }
}

// Each time the slot list is lost, its ".bak" is one write older: before the first auto-save, before a save
// to a new slot, and before a save over a slot at another stage.
TEST_F(MainMenuTest, ASlotListThatFallsBackToItsBackupHidesNoSavedSlot) {
  std::string later = StageXml(2, "say vntext='four' name='None'", 3);
  m_scripts["2.xml"] = later.replace(later.find("ChapterIsabella"), 15, "Hannah");
  std::string list;
  const auto label = [](int slot) { return Split(GameUtility::GetGameData().getSaveData(slot), '_'); };
  const auto writtenAt = [](int slot) {
    const auto time = std::filesystem::last_write_time(SaveFile::Slot(slot).path);
    return std::chrono::duration<double>(std::chrono::file_clock::to_sys(time).time_since_epoch()).count();
  };
  const auto save = [this](std::string_view slot) {
    Click("SaveButton");
    Click(slot);
    if (HasControl("YesButton")) Click("YesButton");
    Wait(0.1);
  };
  const auto loseTheList = [&] {
    Quit();
    WriteFile(list, "damaged");
    StartToTitle();
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(list)));
  };

  StartToTitle();
  list = SaveFile::Saves().path;
  Click("NewGameButton");
  WaitUntil([] { return ObserveStory().has_value(); });
  WaitForLine("one");
  save("Slot0");
  const std::vector<std::string> first = label(0);
  Wait(11);
  Next();
  WaitForLine("two");
  loseTheList();
  EXPECT_THAT(label(GameConstants::GAME_AUTOSAVE_SAVE_SLOT), ElementsAre("AUTO SAVE SLOT"));
  EXPECT_EQ(label(0).at(0), first.at(0));

  Click("ContinueButton");
  WaitForStory();
  save("Slot1");
  loseTheList();
  Click("LoadButton");
  EXPECT_TRUE(Visible("Slot1/Title"));
  EXPECT_FALSE(Visible("Slot1/None"));
  ASSERT_EQ(label(1).size(), 2u);
  EXPECT_EQ(label(1).at(0), first.at(0));
  EXPECT_NEAR(std::stod(label(1).at(1)), writtenAt(1), 1);

  Click("Slot1");
  Click("YesButton");
  WaitForStory();
  Next();
  Next();
  WaitForLine("four");
  save("Slot0");
  loseTheList();
  ASSERT_EQ(label(0).size(), 2u);
  EXPECT_EQ(label(0).at(0), "Hannah");
  EXPECT_NEAR(std::stod(label(0).at(1)), writtenAt(0), 1);
}

// Opened as a file, a FIFO in a save file's place would hold the game until another program wrote to it.
TEST_F(MainMenuTest, AFifoInASaveFilesPlaceIsRefusedAsADamagedFileAndNothingWaitsAtIt) {
  StartToTitle();
  PlayToAnAutoSave();
  for (const char* slot : {"Slot0", "Slot1"}) {
    Click("SaveButton");
    Click(slot);
    Wait(0.1);
  }
  BackToTitle();
  const std::string list = SaveFile::Saves().path;
  const std::vector<std::string> files = {
      SaveFile::Reads().path, SaveFile::GameWide().path, SaveFile::Slot(1).path,
      fmt::format("{}/PrintScreenImage/save_slot_0", LocalPath::GameStatePath())};
  const auto putFifos = [this](const std::vector<std::string>& paths) {
    Quit();
    for (const std::string& path : paths) RemoveFile(path);
    return std::make_unique<FifoWatch>(paths);
  };
  const auto expectLogged = [this](const std::vector<std::string>& paths) {
    TakeErrors();
    Wait(1.5);
    const std::vector<std::string> log = Split(ReadFile(m_data / "Log/Log.txt").value_or(""), '\n');
    for (const std::string& path : paths) {
      EXPECT_THAT(log, Contains(AllOf(HasSubstr(path + ": "), HasSubstr("a FIFO is in its place")))) << path;
    }
  };

  const auto first = putFifos(files);
  StartToTitle();
  Click("LoadButton");
  EXPECT_TRUE(Visible("Slot0/Title"));
  EXPECT_FALSE(Visible("Slot0/Screenshot"));
  Click("Slot1");
  Click("YesButton");
  EXPECT_TRUE(Shows(Localized("slotDamagedMsg")));
  Click("YesButton");
  expectLogged(files);

  // Each slot whose file is whole keeps its label, as with any list that is not read.
  const auto second = putFifos({list});
  StartToTitle();
  EXPECT_TRUE(HasControl("ContinueButton"));
  Click("LoadButton");
  EXPECT_TRUE(Visible("Slot0/Title"));
  expectLogged({list});
  // The quit writes the game-wide files, and must not wait at a FIFO either.
  Quit();
  EXPECT_EQ(first->Rescued() + second->Rescued(), 0);
}

TEST_F(MainMenuTest, EachEffectIsHeardAndStartsAFreshGame) {
  using enum SceneStarter::Gimmicks;
  const std::tuple<SceneStarter::Gimmicks, std::string_view, double> effects[] = {
      {GlassBreak, "GimmickGlassSFX", 0.565},
      {GhostGlitch, "GimmickGhostGlitchSFX", 0.01},
      {FallingCross, "GimmickWoodSFX", 1.2},
      {RunningCat, "gimmickcatSFX", 0},
      {HangingCharlotte, "WindSwooshSFX", 0.1}};
  StartToTitle();
  const VNRelationshipStatus meter = GameUtility::GetRelationshipData().relationshipstatus.at(0);
  for (const auto& [effect, sound, delay] : effects) {
    SCOPED_TRACE(sound);
    title().InitiateGimmick(effect);
    Wait(delay + 0.1);
    EXPECT_TRUE(Hears(sound));
    EXPECT_EQ(Visible("Cross"), effect != FallingCross);
    Wait(1.5 - delay);
    EXPECT_FALSE(GameStatus::Current().LoadingScene) << "the effect was cut short";
    WaitUntil([] { return ObserveStory().has_value(); }, 4);
    WaitForLine("one");
    EXPECT_EQ(Variable(meter.variable), meter.initialvalue);

    GameUtility::ParseAndSetValues(std::vector{meter.variable + "+1"}, false);
    BackToTitle();
    EXPECT_THAT(ObservePopups(), IsEmpty());
  }
}

TEST_F(MainMenuTest, TheGhostComesFirstAndTheFourthEffectEarnsAnAchievement) {
  StartToTitle();
  const GameData& data = GameUtility::GetGameData();
  Click("NewGameButton");
  EXPECT_TRUE(Visible("GhostGlitch"));
  Click("OptionsButton");
  EXPECT_THAT(ObservePopups(), IsEmpty());

  for (int game = 0; game < 40 && data.GetGimmicksDict().size() < 4; ++game) {
    EXPECT_FALSE(data.isAchivementUnlocked("5"));
    WaitUntil([] { return ObserveStory().has_value(); });
    WaitForLine("one");
    BackToTitle();
    Click("NewGameButton");
  }
  EXPECT_TRUE(data.isAchivementUnlocked("5"));
  WaitUntil([&] { return Shows(Localized("achivementUnlockedToast")); }, 1);
}

// A large picture gets mipmaps, a third more memory, once it is shown at less than half its size: the
// landscape's page, the title's largest picture, would take them for the sake of its smallest birds.
TEST_F(MainMenuTest, TheLandscapeIsNeverShownSmall) {
  for (const IVec2 size : {IVec2(1280, 720), IVec2(1920, 1080)}) {
    m_options.size = size;
    StartToTitle();
    for (int moment = 0; moment < 8; ++moment) {
      Wait(1.3);
      const Texture* largest = nullptr;
      for (const DrawList::Batch& batch : engine().graphics().BuildList().Batches()) {
        const Texture* texture = batch.state.texture;
        const auto pixels = [](const Texture* picture) { return picture->Size().x * picture->Size().y; };
        if (texture && (!largest || pixels(texture) > pixels(largest))) largest = texture;
      }
      ASSERT_TRUE(largest);
      EXPECT_THAT(largest->Levels(), IsEmpty())
          << largest->Size().x << "x" << largest->Size().y << " at " << size.x;
    }
  }
}

// A layer of the landscape that reaches a side of its page goes on beyond the screen there, so that its end
// is never seen, wherever its drift takes it and whatever the shape of the screen.
TEST_F(MainMenuTest, TheLandscapesLayersCoverTheScreenThroughoutTheirDrift) {
  for (const IVec2 size : {IVec2(1920, 1080), IVec2(1024, 768), IVec2(2560, 1080)}) {
    m_options.size = size;
    StartToTitle();
    Object& landscape = *Ref(scene().Find("Landscape"));
    SkeletonAnimation& rig = *Ref(landscape.GetComponent<SkeletonAnimation>());
    ASSERT_TRUE(rig.GetSkeleton());
    const Skeleton& skeleton = *rig.GetSkeleton();
    const float unit = skeleton.Data().scale;

    Skeleton setup(rig.Rig()->data);
    setup.UpdateWorldTransform();
    const auto onScreen = [&](Vec2 units) {
      return Vec2(landscape.transform().WorldMatrix() * Vec4(units * Sprite::kPixelsPerUnit, 0, 1));
    };
    SlotMesh mesh;
    // The corners of a slot's picture on the screen, in pixels.
    const auto corners = [&](const Skeleton& pose, size_t slot) {
      std::vector<Vec2> points;
      if (!mesh.Build(pose, slot)) return points;
      for (const MeshVertex& vertex : mesh.vertices) points.push_back(onScreen(vertex.position));
      return points;
    };
    const auto bounds = [](const std::vector<Vec2>& points) {
      Rect rect{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
      for (const Vec2 point : points) rect = {glm::min(rect.min, point), glm::max(rect.max, point)};
      return rect;
    };
    // The drawing's page is 1920x1080, and the rig's origin lies in its middle.
    const Rect page = bounds({onScreen(Vec2(-960, 540) * unit), onScreen(Vec2(960, -540) * unit)});

    // Which sides of the page each layer reaches where it was drawn: left, right, one end of y, the other.
    std::vector<std::array<bool, 4>> reaches;
    for (size_t slot = 0; slot < setup.Slots().size(); ++slot) {
      const Rect drawn = bounds(corners(setup, slot));
      reaches.push_back({drawn.min.x <= page.min.x + 1, drawn.max.x >= page.max.x - 1,
                         drawn.min.y <= page.min.y + 1, drawn.max.y >= page.max.y - 1});
    }
    ASSERT_GE(std::ranges::count(reaches, std::array{true, true, true, true}), 2)
        << "the sky and the near dark";

    // The longest drift, of the right cloud, takes 47 seconds.
    int uncovered = 0;
    for (double time = 0; time < 47; time += Driver::kFrame) {
      driver().Frame();
      for (size_t slot = 0; slot < skeleton.Slots().size(); ++slot) {
        std::vector<Vec2> points = corners(skeleton, slot);
        if (points.empty()) continue;
        // The two corners nearest each side must both lie beyond it, or on it.
        const auto beyond = [&](auto key, float edge, bool below) {
          constexpr float kSlack = 0.01f;
          std::ranges::sort(points, {}, key);
          const float inner = below ? key(points[1]) : key(points[points.size() - 2]);
          return below ? inner <= edge + kSlack : inner >= edge - kSlack;
        };
        const auto x = [](Vec2 point) { return point.x; };
        const auto y = [](Vec2 point) { return point.y; };
        const std::array<bool, 4> covered{beyond(x, 0, true), beyond(x, size.x, false), beyond(y, 0, true),
                                          beyond(y, size.y, false)};
        for (int side = 0; side < 4; ++side) {
          if (reaches[slot][side] && !covered[side]) {
            ++uncovered;
            ADD_FAILURE() << skeleton.Data().slots[slot].name << " leaves side " << side << " of " << size.x
                          << "x" << size.y << " at " << time << " s";
          }
        }
      }
      if (uncovered > 3) return;
    }
  }
}

TEST_F(MainMenuTest, OnlyAWorkingButtonAnswersThePointer) {
  StartToTitle();
  const Rect newGame = driver().FindControl("NewGameButton")->rect;
  driver().Move(newGame.Center() - Vec2(0, newGame.Size().y));
  EXPECT_FALSE(Visible("ContinueButton/Lines") || Hears("MouseHoverButton"));
  driver().Move(newGame.Center());
  EXPECT_TRUE(Visible("NewGameButton/Lines") && Hears("MouseHoverButton"));
  driver().Move({1, 1});
  EXPECT_FALSE(Visible("NewGameButton/Lines"));
}

TEST_F(MainMenuTest, TheChandelierCreaksByTurnsUntilSilenced) {
  StartToTitle();
  WaitUntil([&] { return Hears("chandelier"); }, 7);
  WaitUntil([&] { return Hears("chandelier2") && !Hears("chandelier"); }, 7);
  scene().FindComponent<RotationPingPongScript>()->ToggleSound();
  Wait(4);
  for (int look = 0; look < 20; ++look, Wait(0.4)) EXPECT_THAT(Sounds(), ElementsAre("HollowmereMainTheme"));
}

TEST_F(MainMenuTest, EveryScreenOpensAndTheBackKeyReturns) {
  StartToTitle();
  title().m_refreshGallery = title().m_refreshExtras = true;
  for (const auto button : {"LoadButton", "OptionsButton", "GalleryButton", "ExtrasButton"}) {
    Click(button);
    Wait(1);
    EXPECT_FALSE(HasControl("NewGameButton")) << button;
    Key("Escape");
    WaitForTitle();
  }
  EXPECT_FALSE(title().m_refreshGallery || title().m_refreshExtras || title().hasPopup);

  Click("NewsButton");
  Click("CloseButton");
  Click("UpdateButton");
  EXPECT_THAT(ObservePopups(), testing::Contains("DLCDownloadCanvas"));
}

TEST_F(MainMenuTest, MuteOutlastsARestartAndExitAsksFirst) {
  StartToTitle();
  EXPECT_TRUE(Shows("V 2.4.0 (MOBILE)"));
  Click("SoundToggle");
  StartToTitle();
  EXPECT_TRUE(Service::Get<SoundService>().IsMuted());
  EXPECT_FALSE(scene().FindComponent<MainMenuController>()->SoundToggle()->IsOn());

  Click("ExitButton");
  Click("NoButton");
  Click("ExitButton");
  Click("YesButton");
  EXPECT_TRUE(driver().HasQuit());
}

TEST_F(MainMenuTest, UnlockAllContentsReachesEveryCollectionAndTheDisk) {
  StartToTitle();
  scene().FindComponent<MainMenuController>()->UnlockAllContents();
  StartToTitle();
  using namespace GameUtility;
  const GameData& data = GetGameData();
  EXPECT_TRUE(data.isAchivementUnlocked(GetAchivementsData().achievements.back().id));
  EXPECT_TRUE(
      data.isGalleryUnlocked(GetGalleryData().VNGalleryBatches.back().VNGalleryItems.back().AssetName));
  EXPECT_TRUE(data.isEndingUnlocked(std::to_string(GetEndingsData().GetListOfAllEndings().back().id)));
  for (const auto& [id, node] : GetBranchTreeData(7)->nodes) {
    EXPECT_EQ(data.isBranchTreeIconUnlocked("7", std::to_string(id)), node.imageId != 0);
  }
}

}  // namespace
}  // namespace hm
