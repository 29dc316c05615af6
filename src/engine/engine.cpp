/*
 * Builds the systems around one host, steps them in a fixed order each frame and takes them down
 * once. RunFrame looks at neither the paused nor the quitting flag, so its caller must heed them.
 * The destructor calls Shutdown while the systems still stand.
 */
#include "engine/engine.h"

#include "engine/audio/mixer.h"
#include "engine/io/assets.h"
#include "engine/io/http_client.h"
#include "engine/io/preferences.h"
#include "engine/io/usage_events.h"
#include "engine/io/workers.h"
#include "engine/render/graphics.h"
#include "engine/text/text_painter.h"
#include "engine/ui/ui_system.h"

namespace hm {

// The initialisers read m_host because host has been moved from. The scene comes last, as it is
// handed the engine itself.
Engine::Engine(EngineHost host)
    : m_host(std::move(host)),
      m_assets(std::make_unique<Assets>(m_host.assetsFolder)),
      m_mixer(std::make_unique<Mixer>(std::move(m_host.soundDevice))),
      m_textPainter(std::make_unique<TextPainter>()),
      m_graphics(std::make_unique<Graphics>(m_host.screen, m_host.window)),
      m_ui(std::make_unique<UiSystem>()),
      m_prefs(std::make_unique<Preferences>(m_host.dataFolder + "/prefs.json")),
      m_usageEvents(std::make_unique<UsageEvents>()),
      m_workers(std::make_unique<Workers>()),
      m_http(std::make_unique<HttpClient>()),
      m_scene(std::make_unique<Scene>(*this, m_host.clock, *m_assets)) {}

Engine::~Engine() { Shutdown(); }

void Engine::RunFrame(double realSeconds) {
  m_host.clock.Advance(realSeconds);
  m_workers->Advance(realSeconds);
  m_http->Poll();
  m_scene->BeginFrame();
  m_host.input.Lean(realSeconds);
  m_ui->RouteInput(m_host.input);
  m_scene->Simulate();
  m_ui->LayOut();
  m_graphics->DrawFrame();
  m_scene->EndFrame();
  m_ui->LayOutIfCanvasAdded();
  m_mixer->Advance(m_host.clock.UnscaledDeltaTime());
  m_host.input.EndFrame();
}

void Engine::SetPaused(bool paused) {
  if (std::exchange(m_paused, paused) == paused) return;
  m_mixer->SetSuspended(paused);
  m_scene->NotifyPause(paused);
  if (paused) m_prefs->Save();
}

void Engine::Shutdown() {
  // Set before the work, so that a Shutdown called from a quit notice returns at once.
  if (std::exchange(m_shutDown, true)) return;
  m_quitting = true;
  m_scene->NotifyQuit();
  m_scene->Clear();
  m_workers->WaitIdle();
  // Saved last, to include what objects or jobs changed on their way out.
  m_prefs->Save();
}

}  // namespace hm
