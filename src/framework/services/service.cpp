#include "framework/services/service.h"

#include <ranges>
#include <typeindex>
#include <unordered_map>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "framework/services/d.h"
#include "framework/services/runtime.h"

namespace hm::inline KorvBase {
namespace {

constexpr double kSecondsBetweenLogSaves = 60;
// A problem is saved soon, but a line that repeats every frame does not write every frame.
constexpr double kSecondsBetweenProblemSaves = 1;
constexpr int kTargetFrameRate = 30;

struct Registry {
  Ref<Service> instance;
  bool appQuitting = false;
  // An entry is empty while its service is in its Awake.
  std::unordered_map<std::type_index, Ref<CSingleton>> serviceMap;
};

Registry& TheRegistry() { return Runtime::Static<Registry>(); }

}  // namespace

HM_COMPONENT(Service);
HM_COMPONENT(DontDestory);

Service::Wiring& Service::Hooks() { return Runtime::Static<Wiring>(); }

bool Service::isAlive() { return static_cast<bool>(TheRegistry().instance); }

void Service::Init() {
  if (isAlive()) return;
  MakeAlive();
  if (Hooks().addFirstServices) Hooks().addFirstServices();
  Runtime::GetEngine().screen().targetFrameRate = kTargetFrameRate;
}

void Service::MakeAlive() {
  Registry& registry = TheRegistry();
  if (registry.appQuitting) {
    static constexpr char kRefusal[] =
        "Service.MakeAlive cannot be called durring application termination since it will cause Service "
        "game-object to leak into the current scene.";
    LogError(kRefusal);
    throw std::logic_error(kRefusal);
  }
  if (registry.instance) return;

  registry.serviceMap.clear();
  Scene& scene = Runtime::GetEngine().scene();
  registry.instance = scene.FindComponent<Service>();
  if (!registry.instance) registry.instance = scene.Create("Service").AddComponent<Service>();
}

Object& Service::ServiceObject() {
  Init();
  return TheRegistry().instance->Owner();
}

CSingleton& Service::Obtain(const std::type_info& type, CSingleton& (*make)(Object&)) {
  Object& host = ServiceObject();
  if (CSingleton* const existing = Find(type)) return *existing;
  Ref<CSingleton>& entry = TheRegistry().serviceMap[type];
  entry = make(host);
  return *entry;
}

CSingleton* Service::Find(const std::type_info& type) {
  const Registry& registry = TheRegistry();
  const auto entry = registry.serviceMap.find(type);
  if (!registry.instance || entry == registry.serviceMap.end()) return nullptr;
  if (entry->second) return entry->second.Get();

  // Two services that ask for each other as they wake must still be one of each.
  for (const auto& owned : registry.instance->Owner().Components() | std::views::reverse) {
    if (Component& component = *owned; typeid(component) == type) return static_cast<CSingleton*>(&component);
  }
  return nullptr;
}

void Service::Remove(const std::type_info& type) {
  Init();
  if (CSingleton* const service = Find(type)) service->Destroy();
  TheRegistry().serviceMap.erase(type);
}

void Service::Awake() {
  const auto& makeHandler = Hooks().makeNotificationHandler;
  m_notification = makeHandler ? makeHandler() : std::make_unique<NotificationHandler>();
  Owner().KeepAcrossScenes();
  Owner().GetOrAddComponent<AudioListener>();
  m_tLastLogSave = engine().clock().Time();
}

void Service::Update() {
  const double since = engine().clock().Time() - m_tLastLogSave;
  // After a failed save, problems wait their minute like any other line, so a log that cannot be written is
  // not tried every second.
  const bool problemSoon = D::ProblemWaiting() && !m_logSaveFailed && since > kSecondsBetweenProblemSaves;
  if (since <= kSecondsBetweenLogSaves && !problemSoon) return;
  m_tLastLogSave = engine().clock().Time();
  m_logSaveFailed = true;
  D::SaveLog();
  m_logSaveFailed = false;
}
void Service::OnApplicationPause(bool paused) {
  if (!paused) return;
  m_notification->ReschedAllLocalNotifications();
  D::SaveLog();
}

// The services stay within reach until the engine destroys their object, which it does last: they save in
// their own quit step, and the scene's components take leave of them. So the log's last save waits for that
// too.
void Service::OnApplicationQuit() {
  TheRegistry().appQuitting = true;
  m_notification->ReschedAllLocalNotifications();
}

void Service::OnDestroy() { D::SaveLog(); }

}  // namespace hm::inline KorvBase
