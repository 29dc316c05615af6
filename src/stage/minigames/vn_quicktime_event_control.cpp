/*
 * Carries a minigame from its opening to its report. Init keeps the story's item, the minigame
 * plays and may settle its outcome with Decide, and OnQuickTimeEnd shuts everything down and hands
 * the item back with the result. The flags for decided, ended and looping make repeated calls do
 * nothing, so callers need not know who came first.
 */
#include "stage/minigames/vn_quicktime_event_control.h"

#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/io/usage_events.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "framework/services/game_constants.h"
#include "media/popups/popup_service.h"
#include "media/popups/vn_toast_script.h"
#include "media/sound/sound_service.h"
#include "stage/minigames/quicktime_props.h"
#include "state/game_utility.h"

namespace hm {

HM_COMPONENT(VNQuicktimeEventControl);

void VNQuicktimeEventControl::Describe(Fields& fields) {
  fields("prompts", m_prompts);
  fields("onHit", onHit);
  fields("onMiss", onMiss);
  fields("onProgress", onProgress);
  fields("onWon", onWon);
  fields("onLost", onLost);
  fields.Handler("SkipQuickTime", this, &VNQuicktimeEventControl::Skip);
}

void VNQuicktimeEventControl::Init(const VNItem& p_Item) {
  m_Item = p_Item;
  engine().usageEvents().Report("quicktime started", {{"name", m_Item.Value}});
  // The popup's place among the canvases is only known now, and its picture belongs just below it.
  if (const Canvas* const canvas = Owner().GetComponentInChildren<Canvas>()) {
    for (Camera* camera : Owner().GetComponentsInChildren<Camera>())
      camera->SetDepth(canvas->DrawOrder() - 1);
  }
}

void VNQuicktimeEventControl::OnQuickTimeEnd(Status status) {
  // Set before the steps below, so a second call that one of them provokes returns at once.
  if (std::exchange(m_ended, true)) return;
  SetEnabled(false);
  StopAllRoutines();
  CancelInvoke();
  Service::Get<PopupService>().Close(Owner());
  // The story goes on inside the report, and may start a loop or another minigame there.
  StopLoop();
  RemoveObjective();
  // A skip shows no verdict; of the other results, anything but Completed counts as lost.
  if (status != Status::Skipped) QuicktimeVerdict::Show(engine().scene(), status == Status::Completed);
  if (const auto& story = StoryLink::Current()) story->QuicktimeResolve(status, m_Item, false, true);
}

SoundService& VNQuicktimeEventControl::Sound() { return Service::Get<SoundService>(); }

bool VNQuicktimeEventControl::IsEasy() const {
  // Without a stored choice the value is 1, which is not easy.
  return engine().prefs().GetInt(PrefKey("QuickTimeDifficulty"), 1) == 0;
}

void VNQuicktimeEventControl::ShowObjective(std::string_view text) {
  Service::Get<PopupService>().ShowToast(text, "GameNotification/Circle_QTE", VNToastScript::kMinigame);
}

void VNQuicktimeEventControl::RemoveObjective() {
  Service::Get<PopupService>().ToastObject().ForceDisappearNotification(VNToastScript::kMinigame);
}

void VNQuicktimeEventControl::PlayLoop(std::string_view soundName) {
  // An earlier true survives a later sound that does not start, so the first loop is still stopped
  // in the end.
  m_looping |= Sound().playLoopingSound(soundName) != nullptr;
}

void VNQuicktimeEventControl::StopLoop() {
  // Clearing the flag makes the call from OnDestroy do nothing after OnQuickTimeEnd, when the loop
  // that plays may be the story's.
  if (!std::exchange(m_looping, false)) return;
  if (auto* const sound = Service::Find<SoundService>()) sound->stopLoopingSound();
}

void VNQuicktimeEventControl::RecordCompletion(std::string_view id) {
  GameUtility::GetGameData().setQTECompleted(id);
}

void VNQuicktimeEventControl::Decide(bool won) {
  // Settles the outcome without ending the minigame, which takes a separate call to
  // OnQuickTimeEnd.
  if (std::exchange(m_decided, true)) return;
  if (m_prompts) m_prompts->SetActive(false);
  won ? onWon() : onLost();
}

Routine VNQuicktimeEventControl::FadeGroup(Ref<CanvasGroup> group, float alpha) {
  // The change is 2 a second, so a full fade takes half a second. The exact comparison relies on
  // MoveTowards stopping at the target instead of passing it.
  while (group->Alpha() != alpha) {
    group->SetAlpha(MoveTowards(group->Alpha(), alpha, 2 * DeltaTime()));
    co_await NextFrame();
  }
}

void VNQuicktimeEventControl::Skip() {
  // The story is asked to skip; without a current story the button does nothing.
  if (const auto& story = StoryLink::Current()) story->SkipQuickTime();
}

}  // namespace hm
