// A fixture with a whole run under way: the engine of EngineTest inside a Runtime with the default settings.
// The logger's errors count as logged errors, and `m_logged` holds its lines of every kind.
#pragma once

#include "framework/services/d.h"
#include "framework/services/runtime.h"
#include "support/engine_test.h"

namespace hm {

class FrameworkTest : public EngineTest {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override { Quit(); }

  Engine& engine() override { return Runtime::GetEngine(); }

  void Quit() { m_runtime.reset(); }

  // A new run on the same folders, with `m_resources` and `m_settings` as they are now.
  void Restart() {
    Quit();
    m_runtime.emplace(std::make_unique<Engine>(Host()), m_settings);
    D::SetObserver([this](Severity severity, std::string_view line) {
      m_logged.emplace_back(line);
      Hear(severity, line);
    });
  }

  // Frames that wait for the workers, as the driver's do.
  void SettledFrames(int count = 1) {
    while (count-- > 0) {
      engine().workers().WaitIdle();
      Frames();
    }
  }

  void ShipPackage(const std::string& name, const ZipEntries& entries) {
    WriteZip(m_folder / ("assets/Android/" + name), entries);
  }
  void InstallPackage(const std::string& name, const ZipEntries& entries) {
    WriteZip(m_folder / ("data/GameDLC/" + name), entries);
  }

  Settings m_settings = Settings::Load();
  std::vector<std::string> m_logged;
  std::optional<Runtime> m_runtime;
};

}  // namespace hm
