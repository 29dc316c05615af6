// The whole game, as the window and the driver both start it: the run, the wiring between the floors, the
// game's own server where the settings name none, and the first scene. Whoever makes it runs its engine's
// frames.
#pragma once

#include <memory>
#include <string>

#include "framework/services/d.h"

namespace hm {

class Engine;
class HttpHost;
struct EngineHost;

inline namespace KorvBase {
class Runtime;
}

// An empty text stands for the default.
struct AppOptions {
  std::string dataFolder;    // $XDG_DATA_HOME/hollowmere
  std::string assetsFolder;  // "assets" beside the executable
  std::string settingsFile;
  std::string firstScene;
};

class App {
 public:
  // The host's folders are taken from the options. Throws a runtime_error of one line when it cannot start.
  App(const AppOptions& options, EngineHost host);
  // The ordinary quit.
  ~App();

  Engine& engine() const;
  // Whether the game server is on this machine, so that it needs no network.
  bool ServerIsLocal() const;

 private:
  // First, so that what the engine says while it starts reaches the log file too.
  LogListener m_engineLinesToFile = D::EngineLinesToFile();
  std::unique_ptr<HttpHost> m_ownServer;  // Before the run, so that it stops after its last request.
  std::unique_ptr<Runtime> m_runtime;
};

}  // namespace hm
