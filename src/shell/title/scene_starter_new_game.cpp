// From the New Game button, through an intro effect, to the story scene.
#include "engine/animation/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/io/usage_events.h"
#include "media/scenes/scene_service.h"
#include "media/sound/sound_service.h"
#include "shell/title/running_cat_script.h"
#include "shell/title/scene_starter.h"
#include "state/game_utility.h"
#include "story/achievement_manager.h"

namespace hm {
namespace {

// Plays one intro effect and then enters the story. StartGame settles which effect runs, has
// RecordGimmick note it and passes it to InitiateGimmick, which wakes the effect's object and
// schedules its sound. StartNewGame is then reached by the end of a skeleton animation, by a
// timer, or through the cat's own script. The effect's number indexes both the sound table and the
// list of objects, so both must keep the order of the enum.
struct GimmickSound {
  std::string_view clip;
  float delay = 0;
};

// By effect. The cat makes its own sound.
constexpr GimmickSound kGimmickSounds[] = {{"GimmickGlassSFX", 0.565f},
                                           {"GimmickGhostGlitchSFX", 0.01f},
                                           {"GimmickWoodSFX", 1.2f},
                                           {},
                                           {"WindSwooshSFX", 0.1f}};
constexpr float kHangingSeconds = 3;
constexpr int32_t kGimmickAchievement = 5;

const GimmickSound& SoundOf(SceneStarter::Gimmicks which) {
  return kGimmickSounds[static_cast<size_t>(which)];
}

}  // namespace

void SceneStarter::StartGame() {
  DisableButtons();
  engine().usageEvents().Report("startgame");
  Service::Get<SoundService>().stopBGM();
  // Only the presence of the key counts. The first press finds none and swaps the random choice
  // for GhostGlitch, which must happen before the effect is recorded and started.
  if (const std::string key = PrefKey("FirstNewGame"); !engine().prefs().HasKey(key)) {
    engine().prefs().SetInt(key, 1);
    m_CurrentGimmick = Gimmicks::GhostGlitch;
  }
  RecordGimmick();
  InitiateGimmick(m_CurrentGimmick);
}

// All but one of the effects earn an achievement.
void SceneStarter::RecordGimmick() {
  GameData& data = GameUtility::GetGameData();
  const std::string achievement = std::to_string(kGimmickAchievement);
  if (data.isAchivementUnlocked(achievement)) return;

  data.SetGimmickEncountered(std::to_string(static_cast<int>(m_CurrentGimmick)));
  // With five objects, three entries give 4 < 5 and nothing more happens; a fourth gives 5 < 5,
  // which is false, and the achievement is claimed.
  if (data.GetGimmicksDict().size() + 1 < m_GimmickObjects.size()) return;
  data.setAchivementClaimed(achievement);
  Service::Get<SoundService>().PlayOneShot("GameNotificationSFX");
  AchievementManager::Announce(kGimmickAchievement);
}

void SceneStarter::InitiateGimmick(Gimmicks which) {
  // GimmickSFX takes no argument and reads this member after the delay, so it is set before the
  // Invoke.
  m_CurrentGimmick = which;
  Object& gimmick = *m_GimmickObjects.at(static_cast<size_t>(which));
  gimmick.SetActive(true);
  Invoke("GimmickSFX", SoundOf(which).delay);
  switch (which) {
    case Gimmicks::RunningCat:
      return Ref(gimmick.GetComponent<RunningCatScript>())->InitiateCat();
    case Gimmicks::HangingCharlotte:
      // This effect ends by the clock and not with an animation.
      return Invoke("ForceStartNewGame", kHangingSeconds);
    case Gimmicks::FallingCross:
      // The separate cross object is hidden, then the effect ends like the default ones, when its
      // animation completes.
      m_CrossObject->SetActive(false);
      [[fallthrough]];
    default:
      Ref(gimmick.GetComponent<SkeletonAnimation>())->onComplete.Connect(this, [](int32_t) {
        StartNewGame();
      });
  }
}

void SceneStarter::GimmickSFX() {
  const std::string_view clip = SoundOf(m_CurrentGimmick).clip;
  if (!clip.empty()) Service::Get<SoundService>().PlayOneShot(clip);
}

void SceneStarter::StartNewGame() {
  // The slot is loaded first, so the flag and the starting values of the meters are written after
  // whatever the load brings.
  GameLoader::Instance().LoadGame(GameLoader::kNewGameSlot);
  GameUtility::GetGamePlayer().isLoadGame = false;
  InitializeRelationshipVariables();
  Service::Get<SceneService>().VNSceneScreen(true);
}

void SceneStarter::InitializeRelationshipVariables() {
  for (const VNRelationshipStatus& meter : GameUtility::GetRelationshipData().relationshipstatus) {
    GameUtility::GetGamePlayer().setPlayerVNVariable(meter.variable, meter.initialvalue, true, false,
                                                     GameUtility::OperatorType::NotOperator);
  }
}

}  // namespace hm
