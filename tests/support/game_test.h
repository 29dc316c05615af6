// A fixture that plays the whole game with its real content, in a data folder of its own. A test fails on any
// logged error that it did not take.
#pragma once

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "driver/driver.h"
#include "support/build_folder.h"
#include "support/temp_folder.h"

namespace hm {

class GameTest : public testing::Test {
 protected:
  GameTest() {
    m_options.app.dataFolder = m_data.Path();
    m_options.app.assetsFolder = BuildFolder() / "assets";
  }
  ~GameTest() override { Quit(); }

  // Starts with `m_options` as they are then, where a player does or in `scene`, and runs the first frame.
  // A game that is running quits first, so a second call is a restart on the same data.
  void Start(std::string scene = {}) {
    Quit();
    m_options.app.firstScene = std::move(scene);
    m_driver.emplace(m_options).Frame();
  }
  void Restart() { Start(m_options.app.firstScene); }
  void Quit() {
    if (!m_driver) return;
    engine().Shutdown();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    m_driver.reset();
  }

  // As if every chapter had been downloaded. The packages are links, which the game may replace but not write
  // to.
  void InstallAllChapters() {
    namespace fs = std::filesystem;
    fs::create_directories(m_data / "GameDLC");
    for (const auto& package : fs::directory_iterator(BuildFolder() / "packages")) {
      fs::create_symlink(package, m_data / "GameDLC" / package.path().filename());
    }
  }

  Driver& driver() { return m_driver.value(); }
  Engine& engine() { return driver().engine(); }
  Scene& scene() { return engine().scene(); }

  void Wait(double seconds = 0) { driver().Wait(seconds); }
  // Throws, which ends the test, when `condition` has not come true within that much game time.
  void WaitUntil(const std::function<bool()>& condition, double seconds = 30,
                 std::string_view what = "a condition", int line = __builtin_LINE()) {
    for (double waited = 0; !condition(); waited += Driver::kFrame) {
      if (waited > seconds) {
        throw DriverError(fmt::format("line {}: waited in vain for {}; {}", line, what, DescribeScreen()));
      }
      driver().Frame();
    }
  }

  // Waits for the control, as a player would.
  void Click(std::string_view text, int line = __builtin_LINE()) {
    WaitUntil([&] { return HasControl(text); }, 30, text, line);
    driver().Click(text);
  }
  void Tap(float x, float y) { driver().Tap({x, y}); }
  void Key(std::string_view name) { driver().Key(name); }

  bool HasControl(std::string_view text) { return driver().FindControl(text).has_value(); }
  std::vector<std::string> Texts() { return ObserveTexts(engine()); }
  bool Shows(std::string_view part) {
    return std::ranges::any_of(Texts(),
                               [&](const std::string& text) { return text.find(part) != text.npos; });
  }
  std::vector<std::string> Sounds() { return driver().Sounds(); }
  std::vector<std::string> TakeErrors() { return driver().TakeErrors(); }

  Bitmap Shot() { return driver().Capture(); }
  void Shot(const std::string& file) { driver().Shot(file); }

  TempFolder m_data;
  DriverOptions m_options;

 private:
  std::string DescribeScreen() {
    std::vector<std::string> controls;
    for (const ControlView& control : ObserveControls(engine())) controls.push_back(control.name);
    return fmt::format("scene {}, popups {}, controls {}, texts {}", scene().Name(),
                       testing::PrintToString(ObservePopups()), testing::PrintToString(controls),
                       testing::PrintToString(Texts()));
  }

  std::optional<Driver> m_driver;
};

}  // namespace hm
