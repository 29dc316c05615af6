// A fixture that earns things in the real story scene and then looks for them from the title.
#pragma once

#include "support/story_test.h"

namespace hm {

class TitlePanelTest : public StoryTest {
 protected:
  // Plays the commands as a stage, and quits.
  void Earn(std::string_view commands) {
    Stage(1, std::string(commands) + "\nsay vntext='Done.' name='None'");
    NewGame();
    WaitForLine("Done.");
    Quit();
  }

  // Starts the game as a player does, and opens one of the title's panels.
  void OpenFromTitle(std::string_view button) {
    Start();
    Click(button);
    Wait(0.1);
  }

  // The services and the records, in an empty scene, with the test's own version of a data file.
  void BootWith(std::string dataFile, std::string xml) {
    m_scripts[std::move(dataFile) + ".xml"] = std::move(xml);
    Boot();
  }

  void WaitForNoPopup() {
    WaitUntil([] { return ObservePopups().empty(); }, 5, "the popups to close");
  }
  bool Plays(std::string_view clip) { return std::ranges::count(Sounds(), clip) > 0; }
};

}  // namespace hm
