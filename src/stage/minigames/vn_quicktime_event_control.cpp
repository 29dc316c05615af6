#include "stage/minigames/vn_quicktime_event_control.h"

#include "engine/engine.h"
#include "engine/io/usage_events.h"
#include "engine/scene/fields.h"
#include "media/popups/popup_service.h"
#include "media/popups/vn_toast_script.h"

namespace hm {

HM_COMPONENT(VNQuicktimeEventControl);

void VNQuicktimeEventControl::Init(const VNItem& p_Item) {
  m_Item = p_Item;
  engine().usageEvents().Report("quicktime started", {{"name", m_Item.Value}});
}

void VNQuicktimeEventControl::OnQuickTimeEnd(Status status) {
  if (std::exchange(m_ended, true)) return;
  auto& popups = Service::Get<PopupService>();
  popups.Close(Owner());
  popups.ToastObject().ForceDisappearNotification(VNToastScript::kMinigame);
  if (const auto& story = StoryLink::Current()) story->QuicktimeResolve(status, m_Item, false, true);
}

}  // namespace hm
