// The service locator. Every long-lived service is a component of one object named "Service", made on first
// request and kept until the app quits. The Service component on that object also saves the log. Main thread
// only.
#pragma once

#include <functional>
#include <memory>
#include <typeinfo>

#include "engine/scene/object.h"
#include "framework/services/notification_handler.h"

namespace hm::inline KorvBase {

// The base of every service.
class CSingleton : public Component {};

// Hosts the routines of tasks that have no host of their own.
class TaskManager : public CSingleton {};

// Keeps its object across scene loads.
class DontDestory : public Component {
  void Awake() override { Owner().KeepAcrossScenes(); }
};

class Service : public Component {
 public:
  // What the host needs of higher floors. The app fills it in before the first request of a run.
  struct Wiring {
    std::function<void()> addFirstServices;
    std::function<std::unique_ptr<NotificationHandler>()> makeNotificationHandler;
  };
  static Wiring& Hooks();

  // These throw std::logic_error once the app has quit and the host is gone.
  static void Init();
  static void MakeAlive();

  static bool isAlive();

  template <class T>
  static T& Get() {
    return static_cast<T&>(
        Obtain(typeid(T), [](Object& host) -> CSingleton& { return host.AddComponent<T>(); }));
  }

  template <class T>
  static void Add() {
    Get<T>();
  }

  template <class T>
  static void Remove() {
    Remove(typeid(T));
  }

  // The service if it exists; nothing is made.
  template <class T>
  static T* Find() {
    return static_cast<T*>(Find(typeid(T)));
  }

  // The object that carries the services and the audio listener.
  static Object& ServiceObject();

 private:
  static CSingleton& Obtain(const std::type_info& type, CSingleton& (*make)(Object&));
  static CSingleton* Find(const std::type_info& type);
  static void Remove(const std::type_info& type);

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  double m_tLastLogSave = 0;
  bool m_logSaveFailed = false;
  std::unique_ptr<NotificationHandler> m_notification;
};

}  // namespace hm::inline KorvBase
