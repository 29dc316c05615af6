/*
 * Checks which gallery entries are unlocked, and how their viewers open, fade, close and report
 * missing pictures. Some tests earn entries by playing a stage and then walk through the gallery
 * from the title; others boot and call PopupService directly, which needs nothing unlocked.
 * ViewedScene links the two, since it finds the scene of a background viewer whichever way it was
 * opened. Focus objects go through a popup method of their own.
 */
#include "engine/io/assets.h"
#include "extras/gallery/vn_gallery.h"
#include "extras/gallery/vn_gallery_script.h"
#include "media/popups/popup_service.h"
#include "stage/scenes/vn_background_control.h"
#include "support/pixels.h"
#include "title_panel_test.h"

namespace hm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class GalleryTest : public TitlePanelTest {
 protected:
  // Opens the entry, and waits until its viewer has faded in.
  void View(std::string_view entry) {
    // The entry has to be in the category and batch now on display. The pause matters because a
    // tap during the fade is ignored, so TapToClose would wait in vain.
    Click(entry);
    Wait(1);
  }
  void TapToClose() {
    Tap(640, 360);
    WaitForNoPopup();
  }
  // Null while no background is being viewed, which the tests use to tell that a viewer has really
  // gone.
  VNBackgroundControl* ViewedScene() { return scene().FindComponent<VNBackgroundControl>(); }
};

TEST_F(GalleryTest, BeforeAnyStoryEverythingIsLockedAndBothWaysCloseIt) {
  OpenFromTitle("GalleryButton");
  EXPECT_TRUE(Shows("Places - 0%"));
  EXPECT_TRUE(HasControl("Batch9"));
  // Batch9 is there and Batch10 is not, which fixes the number of batches on display.
  // NewGameButton is in the list because the open panel must keep the title's controls out of
  // reach.
  for (const char* locked : {"ValleyRoad", "Batch10", "Category3", "NewGameButton"}) {
    EXPECT_FALSE(HasControl(locked)) << locked;
  }
  Key("Escape");
  Click("GalleryButton");
  Click("CloseButton");
  EXPECT_TRUE(HasControl("NewGameButton"));
}

TEST_F(GalleryTest, WhatTheStoryShowedCanBeViewedAfterARestart) {
  // The bgaction puts the study in state 1, so one background earns two entries: MansionStudy,
  // viewed below in state 0, and MansionStudyDayNoMirror, viewed in state 1.
  Earn(R"(bgchange size='1' : MansionStudy
          bgaction : 1
          bgchange size='1' : CGChapter2/CGMemoryFragment2
          addfocusobject : RollBook
          removefocusobject)");
  OpenFromTitle("GalleryButton");

  Click("Marianne - 66%");
  EXPECT_FALSE(HasControl("CountyArchive"));
  const Bitmap gallery = Shot();
  View("MansionStudyDayNoMirror");
  EXPECT_EQ(ViewedScene()->State(), 1);
  const Bitmap viewed = Shot();
  // Differing from the gallery shows that the viewer covers it, and differing from the corner
  // shows that it holds a picture and not one flat colour.
  EXPECT_THAT(viewed.At(640, 300), Not(LooksLike(gallery.At(640, 300))));
  EXPECT_THAT(viewed.At(640, 300), Not(LooksLike(viewed.At(0, 0))));
  TapToClose();
  Wait();
  EXPECT_EQ(ViewedScene(), nullptr);
  View("MansionStudy");
  EXPECT_EQ(ViewedScene()->State(), 0);
  TapToClose();

  Click("Category2");
  Click("Memories - 12%");
  View("CGMemoryFragment2");
  EXPECT_NE(ViewedScene(), nullptr);
  TapToClose();

  Click("Objects - 8%");
  View("RollBook");
  EXPECT_THAT(ObservePopups(), ElementsAre("GalleryFocusObjectFullScreenCanvas"));
  TapToClose();
}

TEST_F(GalleryTest, NoEntryIsRefusedOnceAllChaptersAreInstalled) {
  Boot();
  PopupService& popups = Service::Get<PopupService>();
  for (const VNGalleryBatch& batch : GameUtility::GetGalleryData().VNGalleryBatches) {
    for (const VNGalleryItem& item : batch.VNGalleryItems) {
      // The viewer of the previous item is still open, and would be counted with the new one.
      popups.CloseAllPopups();
      if (item.ItemType() == VNGalleryItem::VNGalleryItemType::FOCUSOBJECTS) {
        popups.ShowGalleryFocusObjectFullScreen(item.AssetName);
      } else {
        popups.ShowGalleryFullScreen(item.AssetName, 0, 0, item.BGAction, int32_t(item.ItemType()));
      }
      Wait(1);
      // A viewer with nothing to show closes itself within half a second, as a later test expects.
      // One popup still open after a second therefore means that the item was found.
      EXPECT_EQ(ObservePopups().size(), 1u) << item.AssetName;
    }
  }
}

TEST_F(GalleryTest, AViewerPlacesItsSceneAndIgnoresATapWhileItFades) {
  Boot();
  Service::Get<PopupService>().ShowGalleryFullScreen("MansionStudy", -120.5f, 2, "none", 2);
  // No wait comes before this tap, so it lands during the fade. The scene must still be there 3
  // seconds later.
  Tap(640, 360);
  Wait(3);
  // The scene stands 10000 to the right of the x it was given: -120.5 becomes 9879.5, while y
  // stays 2.
  EXPECT_EQ(ViewedScene()->transform().Position(), Vec3(9879.5f, 2, 0));
  EXPECT_EQ(ViewedScene()->State(), 0);
}

TEST_F(GalleryTest, AViewerWithNothingToShowSaysSoAndCloses) {
  // Removed before the boot, so that the game starts without anything that was installed there.
  std::filesystem::remove_all(m_data / "GameDLC");
  Boot();
  PopupService& popups = Service::Get<PopupService>();
  const std::pair<std::string, std::function<void(std::string)>> cases[] = {
      {"CGChapter1/Unknown", [&](std::string id) { popups.ShowGalleryFullScreen(id, 0, 0, "", 0); }},
      {"Unknown", [&](std::string id) { popups.ShowGalleryFullScreen(id, 0, 0, "", 2); }},
      {"MansionStudy", [&](std::string id) { popups.ShowGalleryFullScreen(id, 0, 0, "1", 2); }},
      {"PegDoll", [&](std::string id) { popups.ShowGalleryFocusObjectFullScreen(id); }},
  };
  for (const auto& [id, show] : cases) {
    SCOPED_TRACE(id);
    show(id);
    Wait(0.5);
    EXPECT_THAT(ObservePopups(), testing::IsEmpty());
    EXPECT_EQ(ViewedScene(), nullptr);
    // The error has to name the id that was asked for. Other errors may stand beside it, hence
    // Contains.
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr(id)));
    EXPECT_TRUE(Shows("not been downloaded"));
  }
}

TEST_F(GalleryTest, ARefreshRebuildsEveryCategoryAndABatchBeyondTheDataIsEmpty) {
  OpenFromTitle("GalleryButton");
  // Both categories are visited before anything is unlocked, so the refresh also has to renew the
  // one that is out of sight.
  Click("Category1");
  Click("Category0");
  GameUtility::GetGameData().setGalleryUnlocked("ValleyRoad");
  GameUtility::GetGameData().setGalleryUnlocked("RollBook");
  scene().FindComponent<VNGallery>()->RefreshGallery();
  Wait();
  EXPECT_TRUE(HasControl("ValleyRoad"));
  Click("Category1");
  EXPECT_TRUE(HasControl("RollBook"));

  // Called directly because no control leads to a batch with this number. RollBook must vanish, as
  // the former batch may not stay on the page under a wrong choice.
  VNGallerySelectorScript::clickAction()({99});
  Wait();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("WARNING NO SUCH BATCH AVAILABLE")));
  EXPECT_FALSE(HasControl("RollBook"));
}

}  // namespace
}  // namespace hm
