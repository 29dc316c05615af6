/*
 * Closes a title screen and lets its layout react through the onClose signal, which is raised
 * last, once the panel is hidden and the popup service has been told.
 */
#include "extras/title_panel.h"

#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"

namespace hm {

void TitlePanel::Describe(Fields& fields) {
  fields("onClose", m_onClose);
  fields.Handler("ClosePanel", this, &TitlePanel::ClosePanel);
}

void TitlePanel::ClosePanel() {
  SoundService::PlayClick();
  Owner().SetActive(false);
  Service::Get<PopupService>().Close(Owner());
  m_onClose();
}

void TitlePanel::Dim(Object& control) {
  // The group is added when the control has none; its alpha and interactable flag apply to the
  // control's children too.
  CanvasGroup& group = control.GetOrAddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  group.SetInteractable(false);
}

}  // namespace hm
