/*
 * Sets up and tears down a run, and serves its engine and statics through Current, which throws
 * outside one. Slot numbers last for the whole process, while the objects in them belong to one
 * run.
 */
#include "framework/services/runtime.h"

#include <ctime>

#include "engine/engine.h"
#include "engine/io/assets.h"
#include "framework/assets/asset_service.h"
#include "framework/crypto/encryption_extensions.h"
#include "framework/services/d.h"

namespace hm::inline KorvBase {

Runtime::Runtime(std::unique_ptr<Engine> engine, Settings settings)
    : m_engine(std::move(engine)), m_settings(std::move(settings)) {
  if (s_current) throw std::logic_error("there can be only one run of the game at a time");
  s_current = this;
  EncryptionExtensions::SecurityKey = m_settings.securityKey;
  // The service is fetched when an asset is sought, not while the run is still being built.
  m_engine->assets().SetFinder([](std::string_view package, std::string_view asset) {
    return Service::Get<AssetService>().FindBundleOf(package, asset);
  });
}

Runtime::~Runtime() {
  // The statics go after the shutdown but before the engine is freed, so their destructors can
  // still reach it.
  m_engine->Shutdown();
  // Newest first and one at a time, since a destructor may use an older static.
  while (!m_statics.empty()) {
    const auto [slot, value] = std::move(m_statics.back());
    m_statics.pop_back();
    // The value dies at the end of this pass, with its slot already empty. A static made meanwhile
    // joins the list and is destroyed by the loop too.
    m_slots[slot] = nullptr;
  }
  m_engine.reset();
  D::Reset();
  s_current = nullptr;
}

Runtime& Runtime::Current() {
  if (!s_current) throw std::logic_error("no run of the game is under way");
  return *s_current;
}

Assets& Runtime::GetAssets() { return GetEngine().assets(); }
Platform& Runtime::GetPlatform() { return GetEngine().platform(); }
Preferences& Runtime::GetPreferences() { return GetEngine().prefs(); }
Workers& Runtime::GetWorkers() { return GetEngine().workers(); }
std::string Runtime::DataFolder() { return GetEngine().DataFolder(); }

int64_t Runtime::UnixTime() {
  // The engine pointer is already empty while the engine is being destroyed, hence the last test.
  const bool inRun =
      s_current && s_current->m_mainThread == std::this_thread::get_id() && s_current->m_engine;
  return inRun ? static_cast<int64_t>(GetEngine().clock().UnixTime()) : std::time(nullptr);
}

void* Runtime::Find(size_t slot) {
  const auto& slots = Current().m_slots;
  return slot < slots.size() ? slots[slot] : nullptr;
}

void* Runtime::Keep(size_t slot, std::shared_ptr<void> value) {
  Runtime& run = Current();
  run.m_slots.resize(s_slotCount);
  // T was constructed before this call, so statics that its constructor asked for are already
  // listed and outlive it.
  run.m_statics.emplace_back(slot, value);
  return run.m_slots[slot] = value.get();
}

}  // namespace hm::inline KorvBase
