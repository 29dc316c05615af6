// Switches between the title, story and end scenes behind the black cover, one switch at a time. The story
// scene lifts the cover itself when it is ready; for the others this service does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/services/korv_action.h"
#include "framework/services/service.h"
#include "framework/tasks/task.h"

namespace hm {

class SceneService : public CSingleton {
 public:
  static constexpr char MobileStartScene[] = "MobileStartScene";
  static constexpr char MobileVNScene[] = "MobileVNScene";
  static constexpr char VNScene1[] = "VNScene 1";
  static constexpr char VNScene[] = "VNScene";
  static constexpr char EndGameScene[] = "EndGameScene";
  static constexpr char StartScene[] = "StartScene";

  static KorvAction& OnPreSceneLoaded();
  static KorvAction& OnPostSceneLoaded();

  // Ignored during a switch, which GameStatus::LoadingScene tells, and from the title to the title.
  void LoadScene(std::string_view sceneName, bool isLoadingOn);
  void VNSceneScreen(bool isLoadingOn);
  void EndGameSceneScreen(bool isLoadingOn) { LoadScene(EndGameScene, isLoadingOn); }
  void Restart(std::string_view /*language*/ = {}) { LoadScene(MobileStartScene, true); }
  void RefreshCurrentScene(bool isLoadingOn);

  // During a switch these already name where it leads and where it left.
  const std::string& CurrentScene() const { return m_currentScene; }
  const std::string& LastScene() const { return m_lastScene; }
  const TaskPtr& getSceneLoadTask() const { return m_sceneLoadingTask; }

  // Runs the tasks one after another, taking LoadingProgress to 0.9.
  Routine preScenLoadingFlow(std::vector<TaskPtr> loadingTaskList);
  float LoadingProgress() const { return m_loadingProgress; }

 private:
  void Begin(Routine routine);
  Routine Switch(std::string sceneName, bool isLoadingOn);
  Routine Refresh();

  std::string m_currentScene = MobileStartScene;
  std::string m_lastScene;
  TaskPtr m_sceneLoadingTask;
  float m_loadingProgress = 0;
};

}  // namespace hm
