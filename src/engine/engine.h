// The engine: it owns the scene and the systems that serve it, and runs one frame at a time. The clock,
// chance, input, the screen and the platform are handed to it, so a run is a function of its seed and its
// inputs.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/sound_device.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/scene/scene.h"

namespace hm {

class Assets;
class Graphics;
class HttpClient;
class Mixer;
class Platform;
class Preferences;
class Surface;
class TextPainter;
class UiSystem;
class UsageEvents;
class Workers;

// What the engine runs on. All of it outlives the engine.
struct EngineHost {
  Clock& clock;
  Random& random;
  Input& input;
  Screen& screen;
  Platform& platform;
  std::string assetsFolder;
  std::string dataFolder;
  std::unique_ptr<SoundDevice> soundDevice;  // Taken over by the mixer; without one the game is silent.
  Surface* window = nullptr;                 // Without one, only captures are drawn.
};

class Engine {
 public:
  explicit Engine(EngineHost host);
  ~Engine();

  // Advances the clock, then runs a frame on the input fed since the last one.
  void RunFrame(double realSeconds);

  void SetPaused(bool paused);
  bool Paused() const { return m_paused; }

  // Asks whoever runs the frames to stop and call Shutdown.
  void Quit() { m_quitting = true; }
  bool Quitting() const { return m_quitting; }
  // Sends the quit notice and destroys every object. Later calls do nothing.
  void Shutdown();

  Clock& clock() const { return m_host.clock; }
  Random& random() const { return m_host.random; }
  const Input& input() const { return m_host.input; }
  Screen& screen() const { return m_host.screen; }
  Platform& platform() const { return m_host.platform; }
  // The persistent-data folder, without a closing slash.
  const std::string& DataFolder() const { return m_host.dataFolder; }

  Scene& scene() const { return *m_scene; }
  Assets& assets() const { return *m_assets; }
  Mixer& mixer() const { return *m_mixer; }
  TextPainter& textPainter() const { return *m_textPainter; }
  Graphics& graphics() const { return *m_graphics; }
  UiSystem& ui() const { return *m_ui; }
  Preferences& prefs() const { return *m_prefs; }
  UsageEvents& usageEvents() const { return *m_usageEvents; }
  Workers& workers() const { return *m_workers; }
  HttpClient& http() const { return *m_http; }

 private:
  EngineHost m_host;
  std::unique_ptr<Assets> m_assets;
  std::unique_ptr<Mixer> m_mixer;
  std::unique_ptr<TextPainter> m_textPainter;
  std::unique_ptr<Graphics> m_graphics;
  std::unique_ptr<UiSystem> m_ui;
  std::unique_ptr<Preferences> m_prefs;
  std::unique_ptr<UsageEvents> m_usageEvents;
  std::unique_ptr<Workers> m_workers;
  std::unique_ptr<HttpClient> m_http;

  // Last, so that its components go while every system still stands.
  std::unique_ptr<Scene> m_scene;
  bool m_paused = false;
  bool m_quitting = false;
  bool m_shutDown = false;
};

}  // namespace hm
