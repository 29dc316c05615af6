// The app from its first scene on, with scripts of the test's own behind New Game.
#pragma once

#include "shell/title/scene_starter.h"
#include "support/story_test.h"

namespace hm {

class TitleTest : public StoryTest {
 protected:
  void StartToTitle() {
    Quit();
    if (!m_scripts.empty()) InstallScripts();
    Start();
    WaitForTitle();
  }
  void WaitForTitle() {
    WaitUntil([&] { return HasControl("NewGameButton"); }, 30, "the title");
  }

  SceneStarter& title() { return *Ref(SceneStarter::Instance()); }
  Preferences& prefs() { return engine().prefs(); }
  bool Hears(std::string_view clip) { return std::ranges::count(Sounds(), clip) > 0; }
};

}  // namespace hm
