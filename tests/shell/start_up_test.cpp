/*
 * Runs the app's start against a scripted platform, from the permission prompt and the splash to
 * the title and its content check. Tests prepare options, preference files or game data, start the
 * app, let time pass with Wait or WaitUntil, then compare scenes, popups, preferences and the
 * platform's record. Several start the app more than once over the same data folder, since what
 * they check is what one start leaves for the next.
 */
#include "engine/io/files.h"
#include "framework/crypto/encodings.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"
#include "shell/platform/android_notification.h"
#include "shell/platform/review_service.h"
#include "shell/startup/mobile_special_splash_screen_script.h"
#include "support/fifo_watch.h"
#include "title_test.h"

namespace hm {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class StartUpTest : public TitleTest {
 protected:
  // Options go in before Start so that the app finds the permission missing from its first frame.
  // It returns just after "Yes" is clicked, so callers measure their waits from the answer.
  void StartWithoutPermission(bool granted) {
    m_options.device.missingPermissions = {MobileSpecialSplashScreenScript::kPermission};
    m_options.device.grantsRequests = granted;
    Start();
    Wait(5);
    EXPECT_TRUE(Shows("you have to give permission"));
    Click("Yes");
  }
  const ScriptedPlatform::Record& Asked() { return driver().platform().record; }
};

TEST_F(StartUpTest, AGrantedRequestOpensTheTitleThreeSecondsLater) {
  StartWithoutPermission(true);
  // The two waits bracket the three seconds: at 2.8 the old scene still stands with its texts
  // gone, at 3.2 the next one is open.
  Wait(2.8);
  EXPECT_EQ(scene().Name(), "PermissionScene");
  EXPECT_THAT(Texts(), IsEmpty());
  Wait(0.4);
  EXPECT_EQ(scene().Name(), "MobileStartScene");
}

TEST_F(StartUpTest, ADenialLeadsOnlyToTheSettingsOrOut) {
  StartWithoutPermission(false);
  EXPECT_TRUE(Shows("You have denied permission"));
  Click("Fix");
  EXPECT_EQ(Asked().appSettingsOpened, 1);
  // The permission is no longer missing, yet neither Escape nor ten more seconds move the scene
  // on; it takes "Quit" to leave.
  driver().platform().script.missingPermissions.clear();
  Key("Escape");
  Wait(10);
  EXPECT_EQ(scene().Name(), "PermissionScene");
  Click("Quit");
  EXPECT_TRUE(driver().HasQuit());
}

TEST_F(StartUpTest, TheSplashWaitsForTheLoadingAndLeavesWithTheDownloader) {
  Start();
  Wait(0.2);
  // Setting the flag back by hand keeps the loading unfinished for as long as the test likes. The
  // splash must then outlast both Escape and ten seconds, in silence.
  title().m_isLoadingDone = false;
  Key("Escape");
  Wait(10);
  EXPECT_THAT(ObservePopups(), ElementsAre("MobileSplashCanvas", "DLCDownloadCanvas"));
  EXPECT_THAT(Sounds(), IsEmpty());

  title().m_isLoadingDone = true;
  // Counted from the end of the loading, the splash is not yet done at 3.9 seconds, and by 5.3 the
  // theme has been played.
  Wait(3.9);
  EXPECT_FALSE(title().m_onSplashDone);
  Wait(1.4);
  EXPECT_TRUE(Hears("HollowmereMainTheme"));
  WaitForTitle();
  EXPECT_THAT(ObservePopups(), IsEmpty());
  EXPECT_TRUE(Asked().neverSleep);
  EXPECT_FALSE(Asked().orientations.portrait);
}

TEST_F(StartUpTest, DefaultsAreWrittenOnceAndThePlayersChoicesKept) {
  StartToTitle();
  EXPECT_EQ(prefs().GetInt("v5FirstStart"), 1);
  EXPECT_EQ(prefs().GetInt("v5QuickTimeDifficulty"), 1);
  EXPECT_FLOAT_EQ(prefs().GetFloat("v5VolumeName_Master"), 0.7f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("v5VolumeName_Marriane"), 1);
  prefs().SetFloat("v5BGMVolume", 0.1f);
  // SetPref takes the key without its "v5" prefix, as the read of v5QuickTimeDifficulty after the
  // second start shows, while prefs() needs the full key.
  SetPref("QuickTimeDifficulty", 0);
  SetPref("QualityLevels", 2);
  SetPref("DebugInfo", 1);

  StartToTitle();
  EXPECT_EQ(prefs().GetInt("v5FirstStart"), 0);
  EXPECT_EQ(prefs().GetInt("v5QuickTimeDifficulty"), 0);
  EXPECT_FLOAT_EQ(prefs().GetFloat("v5BGMVolume"), 0.1f);
  EXPECT_EQ(engine().screen().qualityLevel, 2);
  EXPECT_FALSE(Shows("GameScene"));
}

TEST_F(StartUpTest, AnUnreadablePreferenceIsLeftOutAndOneOutOfRangeReadsAsTheNearestInRange) {
  Stage(1, "say vntext='Rain on the glass' name='None'");
  // 1e39 is beyond the largest float, about 3.4e38, so that entry is reported and the default 0.5
  // stands. 40 is a readable number but too loud, so it counts as 1. The text speed is the largest
  // 32-bit integer, and the spoken line below must still appear with it.
  WriteFile(m_data / "prefs.json",
            R"({"v5BGMVolume": 1e39, "v5TextSpeedValue": 2147483647, "v5SoundVolume": 40,
                                       "v5SkipText": 1, "v5OptionsLastMenuOpened": 2})");
  StartToTitle();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"v5BGMVolume\"")));
  EXPECT_EQ(prefs().GetInt("v5SkipText"), 1);
  EXPECT_EQ(prefs().GetInt("v5OptionsLastMenuOpened"), 2);
  EXPECT_FLOAT_EQ(prefs().GetFloat("v5BGMVolume"), 0.5f);
  EXPECT_FLOAT_EQ(Service::Get<SoundService>().GetSoundEffectsVolume(), 1);

  Click("NewGameButton");
  WaitUntil([] { return ObserveStory().has_value(); });
  WaitForLine("Rain on the glass");
}

// Opened as a file, a FIFO would hold the start until another program wrote to it.
TEST_F(StartUpTest, AFifoInAFilesPlaceIsRefusedInTheLogFileAndNothingWaitsAtIt) {
  const std::vector<std::string> fifos = {m_data / "prefs.json", m_data / "GameDLC/xmlfiles"};
  // The watch has to exist before the start, which is when the app comes upon the FIFOs.
  const FifoWatch watch(fifos);
  StartToTitle();
  WaitUntil([] { return ObservePopups().empty(); }, 60, "the content check");
  Wait(1.5);
  const std::vector<std::string> log = Split(ReadFile(m_data / "Log/Log.txt").value_or(""), '\n');
  for (const std::string& fifo : fifos) {
    EXPECT_THAT(log, Contains(AllOf(HasSubstr(fifo + ": "), HasSubstr("a FIFO is in its place")))) << fifo;
  }
  TakeErrors();
  Quit();
  EXPECT_EQ(watch.Rescued(), 0);
}

TEST_F(StartUpTest, ADamagedRegistrationIsMadeAfreshOnceAndTheRestOfTheRecordKept) {
  // Counts requests over the whole log, so callers compare with an earlier count instead of
  // expecting a fixed number. Searching on from at + 1 keeps a match from being found twice.
  const auto registrations = [&] {
    const std::string log = ReadFile(m_data / "Log/Log.txt").value_or("");
    int count = 0;
    for (size_t at = log.find("/register?"); at != log.npos; at = log.find("/register?", at + 1)) ++count;
    return count;
  };
  const auto untilTheCheckEnds = [&] {
    WaitForTitle();
    WaitUntil([] { return ObservePopups().empty(); }, 60, "the content check");
    EXPECT_FALSE(Shows(Localized("unknownErrorMsg")));
  };
  StartToTitle();
  untilTheCheckEnds();
  const RegisterResponse good = GameUtility::GetGameData().Account();
  // A pointer to member names the field to damage, which lets one loop serve three different
  // fields.
  const struct {
    std::string RegisterResponse::* value;
    std::string damaged;
  } cases[] = {
      {&RegisterResponse::player_key, "0" + good.player_key.substr(1)},  // The server knows no such player.
      {&RegisterResponse::player_key, "not a key"},
      {&RegisterResponse::encrypt_key,
       EncodeBase64(std::string(32, 'k'))},  // The server cannot open the body.
      {&RegisterResponse::encrypt_key, EncodeBase64(std::string(16, 'k'))},
      {&RegisterResponse::iv_key, "not Base64!"},
      {&RegisterResponse::iv_key, EncodeBase64(std::string(16, 'v'))},
  };
  for (const auto& [value, damaged] : cases) {
    SCOPED_TRACE(damaged);
    // Starting from a fresh copy of the good account means that just one field is wrong in each
    // round.
    RegisterResponse account = good;
    account.*value = damaged;
    GameUtility::GetGameData().ProcessRegisterResponse(account);
    // An unlocked picture stands for the rest of the record, which a new registration must not
    // wipe.
    GameUtility::GetGameData().setGalleryUnlocked("Well");
    Quit();
    const int before = registrations();

    StartToTitle();
    untilTheCheckEnds();
    TakeErrors();
    EXPECT_EQ(GameUtility::GetGameData().Account().*value, good.*value);
    EXPECT_TRUE(GameUtility::GetGameData().isGalleryUnlocked("Well"));
    Quit();
    EXPECT_EQ(registrations(), before + 1);

    // A second start must add no request: the count stays at before + 1, so the repaired account
    // was saved and is used again.
    StartToTitle();
    untilTheCheckEnds();
    Quit();
    EXPECT_EQ(registrations(), before + 1);
    // The next round alters the game data of a running app, so the loop ends with one started.
    StartToTitle();
  }
}

TEST_F(StartUpTest, APendingDownloadIsFetchedAndMarksThePanelsStale) {
  StartToTitle();
  EXPECT_FALSE(title().m_refreshGallery);
  GameUtility::GetGameData().SetNewResourcePendingDownload();
  Restart();
  // StartToTitle would not do here: it answers no dialog and gives up after 30 seconds. This
  // condition clicks "Yes" whenever it is offered and allows 600 seconds for the download.
  WaitUntil(
      [&] {
        if (HasControl("YesButton")) Click("YesButton");
        return HasControl("NewGameButton");
      },
      600);
  EXPECT_FALSE(GameUtility::GetGameData().isNewResourcePendingDownload());
  EXPECT_TRUE(title().m_refreshGallery && title().m_refreshExtras);
}

TEST_F(StartUpTest, NotificationsKeepTheirIdsAcrossStarts) {
  // The lambda returns a copy, because a deduced return type drops the reference, so the first
  // notification can still be compared after the second start.
  const auto schedule = [&] {
    StartToTitle();
    AndroidNotification().ScheduleLocalNotification(NotificationHandler::NotificationType::MONTH, "Come back",
                                                    7);
    return Asked().notifications.at(0);
  };
  const LocalNotification first = schedule();
  EXPECT_EQ(first.title, "The Hollowmere");
  EXPECT_EQ(first.id, prefs().GetInt("MONTH_NOTIFY_KEY"));
  // Another seed makes it unlikely that a newly drawn id would match by chance, so equal ids point
  // to the stored one.
  ++m_options.seed;
  EXPECT_EQ(schedule().id, first.id);
}

TEST_F(StartUpTest, TheReviewCallsBackHoweverItGoes) {
  Start("EmptyScene");
  ReviewService& review = Service::Get<ReviewService>();
  int calls = 0;
  const KorvAction done{nullptr, [&](const KorvArgs&) { ++calls; }};
  // With no review cached, the callback comes at once and the store is not launched.
  review.ShowReview(done);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Asked().reviewsLaunched, 0);

  review.cacheReview();
  EXPECT_TRUE(review.HasReviewInfo());
  // The launch is set to fail and its answer is held back. The count therefore stays at 1 until
  // DeliverAnswers, then reaches 2 despite the error, and the cached review is used up.
  driver().platform().script.reviewLaunchError = "StoreNotFound";
  driver().platform().script.holdsAnswers = true;
  review.ShowReview(done);
  EXPECT_EQ(calls, 1);
  driver().platform().DeliverAnswers();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(review.HasReviewInfo());
}

}  // namespace
}  // namespace hm
