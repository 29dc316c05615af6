/*
 * Switches or reloads scenes in a background task, one at a time, with LoadingScene as the lock
 * that Begin takes and the routine releases. Handlers run before and after each load. A switch may
 * fade to black first; the title scenes and the end scene are uncovered here, while for others the
 * cover is left as it is.
 */
#include "media/scenes/scene_service.h"

#include "engine/engine.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "framework/utilities/game_status.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/tweens/tween_fade.h"
#include "state/game_utility.h"
#include "state/saves/save_files.h"

namespace hm {
namespace {

constexpr float kFadeSeconds = 1;

struct SceneEvents {
  KorvAction before, after;
};

bool IsTitle(std::string_view scene) {
  return scene == SceneService::MobileStartScene || scene == SceneService::StartScene;
}

void ReleaseAssets(bool packagesToo) {
  Service::Get<AssetService>().UnloadUnusedAssetsFromResource(packagesToo);
}

void Uncover() {
  PopupService& popups = Service::Get<PopupService>();
  popups.ForceTransitionBlocking(false);
  // A clear cover is left alone, because FadeOut would start it from 1 and flash black.
  if (popups.FadeComponent().alpha() > 0) popups.FadeOut(kFadeSeconds);
}

}  // namespace

KorvAction& SceneService::OnPreSceneLoaded() { return Runtime::Static<SceneEvents>().before; }

KorvAction& SceneService::OnPostSceneLoaded() { return Runtime::Static<SceneEvents>().after; }

void SceneService::LoadScene(std::string_view sceneName, bool isLoadingOn) {
  // Saving comes before the checks, so progress is kept even when the request is then dropped.
  GameUtility::GetGameStateManager().persistReadAndGameData();
  if (sceneName == m_currentScene && IsTitle(sceneName)) return;
  Begin(Switch(std::string(sceneName), isLoadingOn));
}

void SceneService::VNSceneScreen(bool isLoadingOn) {
  LoadScene(IsTestRun() ? VNScene1 : MobileVNScene, isLoadingOn);
}

void SceneService::RefreshCurrentScene(bool) { Begin(Refresh()); }

Routine SceneService::preScenLoadingFlow(std::vector<TaskPtr> loadingTaskList) {
  m_loadingProgress = 0;
  for (const TaskPtr& task : loadingTaskList) {
    task->Start();
    co_await task->UntilDone();
    // Three tasks give about 0.3, 0.6 and 0.9; the last tenth is not filled here. An empty list
    // never reaches the division.
    m_loadingProgress += 0.9f / loadingTaskList.size();
  }
}

void SceneService::Begin(Routine routine) {
  if (std::exchange(GameStatus::Current().LoadingScene, true)) return;
  m_sceneLoadingTask = StartTask(*this, std::move(routine));
}

// The name is taken by value because the routine runs on after the caller's string may be gone.
Routine SceneService::Switch(std::string sceneName, bool isLoadingOn) {
  co_await NextFrame();
  OnPreSceneLoaded()({});
  m_lastScene = std::exchange(m_currentScene, sceneName);
  ReleaseAssets(false);

  if (isLoadingOn && !IsTestRun()) {
    co_await Service::Get<PopupService>().FadeComponent().FadeInRoutine(kFadeSeconds);
  }
  Service::Get<SoundService>().clear(true);
  // A paused or slowed clock must not carry over into the next scene.
  engine().clock().SetTimeScale(1);
  co_await NextFrame();

  co_await engine().scene().LoadAsync(sceneName);
  D::Warn(sceneName + " is loaded successfully!");
  // Released before the handlers run, so one of them can start another load; until here Begin
  // drops every request.
  GameStatus::Current().LoadingScene = false;
  ReleaseAssets(true);
  if (IsTitle(sceneName) || sceneName == EndGameScene) Uncover();
  OnPostSceneLoaded()({});
}

Routine SceneService::Refresh() {
  OnPreSceneLoaded()({});
  Service::Get<PopupService>().CloseAllPopups();
  co_await engine().scene().LoadAsync(m_currentScene);
  D::Warn(m_currentScene + " is refreshed successfully!");
  GameStatus::Current().LoadingScene = false;
  OnPostSceneLoaded()({});
  ReleaseAssets(false);
}

}  // namespace hm
