/*
 * Plays the title screen and what can be reached from it: new games, Continue and Load, the
 * effects that open a game, the landscape and the smaller screens. The fixture supplies a short
 * stage 1; tests click controls by name and check what is visible, heard, logged or on disk. The
 * tests of saves play until an auto-save exists, leave the story, damage or replace files and try
 * to go on from there. Slot files may be changed while the title is up, but the slot list is
 * replaced only after the game has quit.
 */
#include <nlohmann/json.hpp>

#include "engine/animation/atlas.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_mesh.h"
#include "engine/io/files.h"
#include "engine/io/package.h"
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
#include "support/build_folder.h"
#include "support/fifo_watch.h"
#include "title_test.h"

namespace hm {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Stage 1 has three lines, so after the auto-save at the second there is still one to play before
// the stage ends.
class MainMenuTest : public TitleTest {
 protected:
  MainMenuTest() {
    Stage(1, R"(say vntext='one' name='None'
                say vntext='two' name='None'
                say vntext='three' name='None')");
  }

  // The step to "two" comes after 11 seconds on the first line, and the callers count on an
  // auto-save being there afterwards. The story is left standing at "two".
  void PlayToAnAutoSave() {
    Click("NewGameButton");
    WaitUntil([] { return ObserveStory().has_value(); });
    WaitForLine("one");
    Wait(11);
    Next();
    WaitForLine("two");
  }
  // Returns to the title within the running game, so unlike Quit() and a new start it keeps what
  // the game has in memory.
  void BackToTitle() {
    Service::Get<SceneService>().Restart();
    WaitForTitle();
  }
  // Takes a name or a path such as "Slot1/Title". An object under a hidden parent counts as
  // hidden, even if it is switched on itself.
  bool Visible(std::string_view name) { return Ref(scene().Find(name))->ActiveInHierarchy(); }
};

TEST_F(MainMenuTest, AKilledGameOffersItsFirstAutoSave) {
  StartToTitle();
  EXPECT_FALSE(HasControl("ContinueButton"));
  PlayToAnAutoSave();
  Wait(0.5);
  // The state is copied while the game still runs, and the copy later takes the place of what
  // quitting wrote. The next start so finds what a kill at this moment would have left.
  const TempFolder atTheKill;
  std::filesystem::copy(m_data / "State", atTheKill / "State", std::filesystem::copy_options::recursive);
  Quit();
  // The old folder must go first, as a rename cannot replace a folder that has files in it. The
  // rename also needs the temporary folder on the same file system as the data.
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
  // The refusal must leave the file alone: neither delete it nor write a new save over it.
  EXPECT_EQ(ReadFile(path), "not a save");
  TakeErrors();

  // A missing file gets a notice of its own, different from that for a damaged one.
  RemoveFile(path);
  Click("ContinueButton");
  EXPECT_TRUE(Shows(Localized("slotMissingMsg")));
  Click("YesButton");
  EXPECT_TRUE(HasControl("NewGameButton"));
}

// A slot that decrypts, with its position changed: one value of it, or the whole under "player_m_state".
TEST_F(MainMenuTest, ASavedPositionThatCannotBePlayedIsRefusedByContinueAndByLoad) {
  // Three kinds of bad value: a wrong type, such as the text "1" for a number; a number that no
  // index can hold, such as 1e308; and whole numbers without a stage, such as 0, -1 and 9.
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
  // The content of a real save, decoded once. Each case starts from a fresh copy of it, so exactly
  // one thing is wrong at a time.
  const Json good = *DecodeSave(*ReadFile(slot), SaveEncoding::Encrypted).GetDictionaryInfo();

  for (const auto& [key, value] : positions) {
    SCOPED_TRACE(testing::Message() << key << " " << value.dump());
    Json bad = good;
    (key == "player_m_state" ? bad : bad["player_m_state"])[key] = value;
    // Encoded like any save, so decoding succeeds and only the position is left to refuse.
    const std::string file = EncodeSave(bad, SaveEncoding::Encrypted);
    WriteFile(autoSave, file);
    WriteFile(slot, file);

    Click("ContinueButton");
    EXPECT_TRUE(Shows(Localized("slotDamagedMsg")));
    Click("YesButton");
    EXPECT_TRUE(HasControl("NewGameButton"));
    // The error has to name the auto-save's file here and the file of slot 0 after Load, which
    // shows that each way read its own.
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(autoSave)));

    Click("LoadButton");
    Click("Slot0");
    Click("YesButton");
    EXPECT_TRUE(Shows(Localized("slotDamagedMsg")));
    Click("YesButton");
    // Closing the notice leads back to the list of slots, which is still open, and not to the
    // title.
    EXPECT_THAT(ObservePopups(), ElementsAre("MobileSaveLoadCanvas"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(slot)));
    Click("CloseButton");

    // After both attempts the files are compared byte for byte: a refused save is neither repaired
    // nor overwritten.
    EXPECT_EQ(ReadFile(autoSave), file);
    EXPECT_EQ(ReadFile(slot), file);
  }
}

// Each time the slot list is lost, its ".bak" is one write older: before the first auto-save, before a save
// to a new slot, and before a save over a slot at another stage.
TEST_F(MainMenuTest, ASlotListThatFallsBackToItsBackupHidesNoSavedSlot) {
  // The 15 characters of "ChapterIsabella" become "Hannah", so a label shows whether a save was
  // made in stage 1 or in stage 2.
  std::string later = StageXml(2, "say vntext='four' name='None'", 3);
  m_scripts["2.xml"] = later.replace(later.find("ChapterIsabella"), 15, "Hannah");
  std::string list;
  // A full label has two parts around "_": the chapter's title and the time of saving in seconds.
  // A label without a time gives a single part.
  const auto label = [](int slot) { return Split(GameUtility::GetGameData().getSaveData(slot), '_'); };
  // The time of the slot file's last write, in seconds since the epoch, so it can be compared with
  // the second part of a label.
  const auto writtenAt = [](int slot) {
    const auto time = std::filesystem::last_write_time(SaveFile::Slot(slot).path);
    return std::chrono::duration<double>(std::chrono::file_clock::to_sys(time).time_since_epoch()).count();
  };
  // The question with the YesButton comes up only in some cases, such as saving over a used slot,
  // so it is answered only when it is there.
  const auto save = [this](std::string_view slot) {
    Click("SaveButton");
    Click(slot);
    if (HasControl("YesButton")) Click("YesButton");
    Wait(0.1);
  };
  // Quits before damaging the list, so the game cannot write a good one over it. The error on the
  // next start proves that the list really was found unreadable and that the labels checked next
  // do not come from it.
  const auto loseTheList = [&] {
    Quit();
    WriteFile(list, "damaged");
    StartToTitle();
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(list)));
  };

  StartToTitle();
  // The path is filled in after the first start; loseTheList refers to this variable and sees the
  // value when it is called.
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
  // The backup knows nothing of the auto-save, so its label is the bare name without a time. Slot
  // 0 was saved before that and keeps its title.
  EXPECT_THAT(label(GameConstants::GAME_AUTOSAVE_SAVE_SLOT), ElementsAre("AUTO SAVE SLOT"));
  EXPECT_EQ(label(0).at(0), first.at(0));

  // Continue must still work although the list that was read back has no entry for the auto-save.
  Click("ContinueButton");
  WaitForStory();
  save("Slot1");
  loseTheList();
  Click("LoadButton");
  EXPECT_TRUE(Visible("Slot1/Title"));
  EXPECT_FALSE(Visible("Slot1/None"));
  ASSERT_EQ(label(1).size(), 2u);
  // The backup has no entry for slot 1, so the title has to come from the slot itself, and the
  // time must be within a second of when its file was written.
  EXPECT_EQ(label(1).at(0), first.at(0));
  EXPECT_NEAR(std::stod(label(1).at(1)), writtenAt(1), 1);

  Click("Slot1");
  Click("YesButton");
  WaitForStory();
  // From "two" the first step leads to "three" and the second into stage 2, whose only line is
  // "four".
  Next();
  Next();
  WaitForLine("four");
  save("Slot0");
  loseTheList();
  ASSERT_EQ(label(0).size(), 2u);
  // The backup still lists slot 0 with the title of stage 1. Showing "Hannah" and the new file's
  // time means that an outdated entry gives way to what the slot holds.
  EXPECT_EQ(label(0).at(0), "Hannah");
  EXPECT_NEAR(std::stod(label(0).at(1)), writtenAt(0), 1);
}

// Opened as a file, a FIFO in a save file's place would hold the game until another program wrote to it.
TEST_F(MainMenuTest, AFifoInASaveFilesPlaceIsRefusedAsADamagedFileAndNothingWaitsAtIt) {
  StartToTitle();
  PlayToAnAutoSave();
  // Two slots, because they lose different things: slot 0 only its screenshot, slot 1 the save
  // itself.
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
  // The game quits first and the real files are removed, so that FIFOs can take their places. The
  // watch is handed back because its count is needed at the end of the test.
  const auto putFifos = [this](const std::vector<std::string>& paths) {
    Quit();
    for (const std::string& path : paths) RemoveFile(path);
    return std::make_unique<FifoWatch>(paths);
  };
  // The errors are taken so that they do not stay behind, and the wait gives the log time to reach
  // the disk. Path and reason must stand in the same line, so a message about another file does
  // not count.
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
  // Slot 0 is still offered by its title, only without a picture: a screenshot that cannot be read
  // does not make the save unusable.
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
  // Zero for both watches, read after quitting: neither reading nor writing was ever held up at a
  // FIFO.
  EXPECT_EQ(first->Rescued() + second->Rescued(), 0);
}

TEST_F(MainMenuTest, EachEffectIsHeardAndStartsAFreshGame) {
  using enum SceneStarter::Gimmicks;
  // The number is how many seconds after the start of the effect its sound is expected.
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
    // The two waits add up to 1.6 s for every effect. GlassBreak, for instance, is listened to at
    // 0.565 + 0.1 = 0.665 s, and 1.5 - 0.565 = 0.935 s more follow before the check that loading
    // has not begun.
    Wait(delay + 0.1);
    EXPECT_TRUE(Hears(sound));
    // The cross disappears in its own effect and has to stay in all the others.
    EXPECT_EQ(Visible("Cross"), effect != FallingCross);
    Wait(1.5 - delay);
    EXPECT_FALSE(GameStatus::Current().LoadingScene) << "the effect was cut short";
    WaitUntil([] { return ObserveStory().has_value(); }, 4);
    WaitForLine("one");
    EXPECT_EQ(Variable(meter.variable), meter.initialvalue);

    // Raises the meter by one so that the next round has something to reset. Without it the check
    // of the initial value would pass even if a new game took over the old variables.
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
  // While the effect runs the title's other buttons must not open anything.
  Click("OptionsButton");
  EXPECT_THAT(ObservePopups(), IsEmpty());

  // Which effect comes next is not fixed, so games are started until four different ones have been
  // seen, with 40 as the limit. The achievement must still be locked before every further game and
  // open right after the click that brings the fourth.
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
    // Looks at several moments, since the landscape drifts and what is drawn changes with it.
    for (int moment = 0; moment < 8; ++moment) {
      Wait(1.3);
      const Texture* largest = nullptr;
      // The largest picture is found by its area among the textures actually drawn, so the test
      // needs no name for the page.
      for (const DrawList::Batch& batch : engine().graphics().BuildList().Batches()) {
        const Texture* texture = batch.state.texture;
        const auto pixels = [](const Texture* picture) { return picture->Size().x * picture->Size().y; };
        if (texture && (!largest || pixels(texture) > pixels(largest))) largest = texture;
      }
      ASSERT_TRUE(largest);
      // An empty list of levels means that no mipmaps were made.
      EXPECT_THAT(largest->Levels(), IsEmpty())
          << largest->Size().x << "x" << largest->Size().y << " at " << size.x;
    }
  }
}

// Which sides of each of the landscape's pictures were cut off, rather than painted to an end: the cutter
// leaves a clear rim where ink ends, so a cut side has ink on its border. Left, right, top, bottom.
std::map<std::string, std::array<bool, 4>> CutSides(const SkeletonData& rig) {
  const auto package = Package::Open((BuildFolder() / "assets" / "resources").string());
  std::vector<Bitmap> pages;
  for (int page = 0; page < rig.pageCount; ++page) {
    const auto file = package->Load<TextAsset>(AtlasPageName("Title/landscape", page));
    // A page that is missing or cannot be decoded still takes its place as an empty picture, so a
    // region's page number remains the right index.
    pages.push_back(Bitmap::Decode(file ? file->text : "").value_or(Bitmap()));
  }
  std::map<std::string, std::array<bool, 4>> cut;
  const auto note = [&](const AtlasRegion& region) {
    const Bitmap& page = pages.at(region.page);
    // Turns the region's share of the page into its first and last pixel. On a page 1024 wide,
    // 0.25 to 0.5 becomes 256 to 512, and less 1 the last column that belongs to the region is
    // 511.
    const IVec2 min = glm::round(region.uv.min * Vec2(page.Size())),
                max = glm::round(region.uv.max * Vec2(page.Size())) - 1.0f;
    const auto inked = [&](IVec2 from, IVec2 to) {
      // Walks along one border pixel by pixel. Each pixel is looked at before the comparison with
      // the end, so the last one counts too and a side of a single pixel ends at once.
      for (IVec2 at = from;; at += glm::sign(to - from)) {
        if (page.At(at.x, at.y).a > 0) return true;
        if (at == to) return false;
      }
    };
    cut[region.name] = {inked(min, {min.x, max.y}), inked({max.x, min.y}, max), inked(min, {max.x, min.y}),
                        inked({min.x, max.y}, max)};
  };
  // The pieces have regions of their own and are cut separately, so they are noted beside the main
  // picture, each under its region's name.
  for (const Attachment& attachment : rig.skins.at(0).attachments) {
    note(attachment.region);
    for (const AttachmentPiece& piece : attachment.pieces) note(piece.region);
  }
  return cut;
}

// No layer of the landscape shows where it was cut off, wherever its drift takes it and whatever the shape of
// the screen: a cut side lies beyond the screen, or another piece of the same picture goes on from it.
TEST_F(MainMenuTest, NoLayerOfTheLandscapeShowsWhereItWasCut) {
  // The design's shape, a taller one and a wider one, so that both the upper and lower and the
  // left and right limits are put to the test.
  for (const IVec2 size : {IVec2(1920, 1080), IVec2(1024, 768), IVec2(2560, 1080)}) {
    m_options.size = size;
    StartToTitle();
    Object& landscape = *Ref(scene().Find("Landscape"));
    SkeletonAnimation& rig = *Ref(landscape.GetComponent<SkeletonAnimation>());
    ASSERT_TRUE(rig.GetSkeleton());
    const Skeleton& skeleton = *rig.GetSkeleton();
    const auto cut = CutSides(skeleton.Data());

    // The sides of a piece, by the corners that a plain picture's mesh starts from its top left with.
    constexpr std::array<std::array<int, 2>, 4> kSides{{{0, 3}, {1, 2}, {0, 1}, {3, 2}}};
    // Number 0 is the attachment's own picture and n is pieces[n - 1], the same numbering that
    // SlotMesh::Build() is called with below.
    const auto goesOn = [](const Attachment& attachment, size_t piece, int side) {
      const auto bounds = [&](size_t index) {
        return index == 0 ? attachment.bounds : attachment.pieces[index - 1].bounds;
      };
      // In the bone's space y runs up, so a picture's top is its bounds' largest y.
      const auto edge = [&](const Rect& rect, int which) {
        return std::array{rect.min.x, rect.max.x, rect.max.y, rect.min.y}[which];
      };
      // side ^ 1 is the opposite side, as it swaps 0 with 1 and 2 with 3. A right side (1) is thus
      // compared with the left sides (0) of the other pieces, and equal coordinates mean that the
      // picture continues there.
      for (size_t other = 0; other <= attachment.pieces.size(); ++other) {
        if (other != piece && std::abs(edge(bounds(other), side ^ 1) - edge(bounds(piece), side)) < 1e-4f)
          return true;
      }
      return false;
    };
    // Both ends must lie beyond the same border of the screen. With one end left of it and the
    // other above it, the line between them could still cross a corner. The slack of a hundredth
    // of a pixel absorbs rounding.
    const auto offScreen = [&](Vec2 a, Vec2 b) {
      constexpr float kSlack = 0.01f;
      return (a.x <= kSlack && b.x <= kSlack) || (a.y <= kSlack && b.y <= kSlack) ||
             (a.x >= size.x - kSlack && b.x >= size.x - kSlack) ||
             (a.y >= size.y - kSlack && b.y >= size.y - kSlack);
    };

    SlotMesh mesh;
    // shown ends the run early once four faults are reported, instead of repeating them in every
    // frame. checked makes sure that there were cut sides to look at, as the test would otherwise
    // pass on nothing.
    int checked = 0, shown = 0;
    // The longest drift, of the right cloud, takes 47 seconds.
    for (double time = 0; time < 47 && shown < 4; time += Driver::kFrame) {
      driver().Frame();
      const Mat4 toScreen = landscape.transform().WorldMatrix();
      for (size_t slot = 0; slot < skeleton.Slots().size(); ++slot) {
        // Piece 0 is the picture itself. Build() fails after the last piece, which ends the loop,
        // and the slot's attachment is used only once it has succeeded.
        for (size_t piece = 0; mesh.Build(skeleton, slot, piece); ++piece) {
          const Attachment& attachment = *skeleton.Slots()[slot].attachment;
          const AtlasRegion& region = piece == 0 ? attachment.region : attachment.pieces[piece - 1].region;
          for (int side = 0; side < 4; ++side) {
            // A side that ends by itself or is continued by a neighbour may be seen; only the
            // others have to stay off the screen.
            if (!cut.at(region.name)[side] || goesOn(attachment, piece, side)) continue;
            const auto corner = [&](int index) {
              return Vec2(toScreen *
                          Vec4(mesh.vertices[kSides[side][index]].position * Sprite::kPixelsPerUnit, 0, 1));
            };
            ++checked;
            if (offScreen(corner(0), corner(1))) continue;
            ++shown;
            ADD_FAILURE() << region.name << " shows where it was cut, side " << side << ", at " << size.x
                          << "x" << size.y << " after " << time << " s";
          }
        }
      }
    }
    EXPECT_GT(checked, 0);
  }
}

// What the landscape keeps beyond its page costs a screen of the design's shape nothing: the pages of the
// pieces beside it are decoded only for a wider screen, those above and below it only for a taller one.
TEST_F(MainMenuTest, OnlyAScreenThatShowsWhatLiesBeyondThePageDecodesIt) {
  for (const IVec2 size : {IVec2(1920, 1080), IVec2(2560, 1080), IVec2(1024, 768)}) {
    m_options.size = size;
    StartToTitle();
    const auto& rig = *Ref(scene().Find("Landscape"))->GetComponent<SkeletonAnimation>()->Rig();
    // The numbers of atlas pages, as sets, because several pieces can share a page and it is to be
    // counted once.
    std::set<int> beside, aboveOrBelow;
    for (const Attachment& attachment : rig.data->skins.at(0).attachments) {
      for (const AttachmentPiece& piece : attachment.pieces) {
        // A piece entirely to the right or left of the main picture counts as beside it, even if
        // it also lies higher or lower.
        const bool across =
            piece.bounds.min.x >= attachment.bounds.max.x || piece.bounds.max.x <= attachment.bounds.min.x;
        (across ? beside : aboveOrBelow).insert(piece.region.page);
      }
    }
    ASSERT_FALSE(beside.empty() || aboveOrBelow.empty());
    // Builds the draw list between waits, so that pages which come into view are asked for and
    // have time to be decoded.
    for (int moment = 0; moment < 3; ++moment) {
      Wait(1);
      engine().graphics().BuildList();
    }
    const auto decoded = [&](const std::set<int>& pages) {
      return std::ranges::count_if(pages, [&](int page) { return rig.pages[page].texture->IsReady(); });
    };
    // 1920 by 1080 equals the design exactly, so neither comparison holds and both counts must be
    // 0. 2560 by 1080 is about 2.37 against 1.78 and needs the pages beside; 1024 by 768 is about
    // 1.33 and needs those above and below.
    const float shape = float(size.x) / size.y, design = 16.0f / 9;
    EXPECT_EQ(decoded(beside), shape > design ? beside.size() : 0) << size.x << "x" << size.y;
    EXPECT_EQ(decoded(aboveOrBelow), shape < design ? aboveOrBelow.size() : 0) << size.x << "x" << size.y;
  }
}

TEST_F(MainMenuTest, OnlyAWorkingButtonAnswersThePointer) {
  StartToTitle();
  const Rect newGame = driver().FindControl("NewGameButton")->rect;
  // One button's height away from the centre of New Game is outside it. There is no save in this
  // test, so Continue must neither light up nor sound.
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
  // The second creak has to be heard without the first, so the two take turns and do not overlap.
  WaitUntil([&] { return Hears("chandelier2") && !Hears("chandelier"); }, 7);
  scene().FindComponent<RotationPingPongScript>()->ToggleSound();
  // Leaves a creak that is already sounding time to end. The 20 looks then cover 8 seconds, more
  // than the 7 in which each creak was awaited above.
  Wait(4);
  for (int look = 0; look < 20; ++look, Wait(0.4)) EXPECT_THAT(Sounds(), ElementsAre("HollowmereMainTheme"));
}

TEST_F(MainMenuTest, EveryScreenOpensAndTheBackKeyReturns) {
  StartToTitle();
  // Both marks are set by hand, so the check after the loop can show that opening the screens
  // clears them.
  title().m_refreshGallery = title().m_refreshExtras = true;
  for (const auto button : {"LoadButton", "OptionsButton", "GalleryButton", "ExtrasButton"}) {
    Click(button);
    Wait(1);
    // An open screen has to take the title's buttons out of reach, or the click on the next one
    // would prove nothing about the way back.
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
  // Starts the game anew, so the muting can only come from what was stored. The toggle shows
  // sound, which is why it is off when muted.
  StartToTitle();
  EXPECT_TRUE(Service::Get<SoundService>().IsMuted());
  EXPECT_FALSE(scene().FindComponent<MainMenuController>()->SoundToggle()->IsOn());

  // The first answer is No, and the game must still be there to be asked a second time; only Yes
  // ends it.
  Click("ExitButton");
  Click("NoButton");
  Click("ExitButton");
  Click("YesButton");
  EXPECT_TRUE(driver().HasQuit());
}

TEST_F(MainMenuTest, UnlockAllContentsReachesEveryCollectionAndTheDisk) {
  StartToTitle();
  scene().FindComponent<MainMenuController>()->UnlockAllContents();
  // A second start, so that the checks below read what was stored and not what the first game had
  // in memory.
  StartToTitle();
  using namespace GameUtility;
  const GameData& data = GetGameData();
  // The last entry of each collection stands for the whole, as it is the one that an unlocking
  // that stopped early would miss.
  EXPECT_TRUE(data.isAchivementUnlocked(GetAchivementsData().achievements.back().id));
  EXPECT_TRUE(
      data.isGalleryUnlocked(GetGalleryData().VNGalleryBatches.back().VNGalleryItems.back().AssetName));
  EXPECT_TRUE(data.isEndingUnlocked(std::to_string(GetEndingsData().GetListOfAllEndings().back().id)));
  // Nodes whose imageId is 0 have no icon, so they must stay locked even when everything else is
  // open.
  for (const auto& [id, node] : GetBranchTreeData(7)->nodes) {
    EXPECT_EQ(data.isBranchTreeIconUnlocked("7", std::to_string(id)), node.imageId != 0);
  }
}

}  // namespace
}  // namespace hm
