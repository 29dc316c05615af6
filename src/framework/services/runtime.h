// One run of the game: the engine, the settings, and everything that is "static" for the length of a run. The
// app makes it, and there is one at a time, so a process can start the game again and again from a clean
// slate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/services/settings.h"

namespace hm {
class Assets;
class Engine;
class Platform;
class Preferences;
class Workers;
}  // namespace hm

namespace hm::inline KorvBase {

class Runtime {
 public:
  Runtime(std::unique_ptr<Engine> engine, Settings settings);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static bool Exists() { return s_current != nullptr; }

  static Engine& GetEngine() { return *Current().m_engine; }
  static const Settings& GetSettings() { return Current().m_settings; }

  // Parts of the engine, for code that needs no more of it.
  static Assets& GetAssets();
  static Platform& GetPlatform();
  static Preferences& GetPreferences();
  static Workers& GetWorkers();
  static std::string DataFolder();

  // Whole seconds since 1970 by the engine's date; by the system's on other threads and outside a run.
  static int64_t UnixTime();

  // The run's one T, made on first use and destroyed after the last object of the scene. Main thread only.
  //
  //   struct Statics { Ref<VNManager> instance; };
  //   Runtime::Static<Statics>().instance = this;
  template <class T>
  static T& Static() {
    static const size_t slot = s_slotCount++;
    if (void* existing = Find(slot)) return *static_cast<T*>(existing);
    return *static_cast<T*>(Keep(slot, std::make_shared<T>()));
  }

 private:
  static Runtime& Current();
  static void* Find(size_t slot);
  static void* Keep(size_t slot, std::shared_ptr<void> value);

  static inline Runtime* s_current = nullptr;
  static inline size_t s_slotCount = 0;

  std::unique_ptr<Engine> m_engine;
  Settings m_settings;
  std::thread::id m_mainThread = std::this_thread::get_id();
  std::vector<void*> m_slots;
  std::vector<std::pair<size_t, std::shared_ptr<void>>> m_statics;  // Oldest first.
};

}  // namespace hm::inline KorvBase
