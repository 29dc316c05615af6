/*
 * Fills a question or notice with its texts and actions, then on an answer closes the popup and
 * runs the action that belongs to it.
 */
#include "media/popups/vn_confirmation_script.h"

#include "engine/scene/fields.h"
#include "engine/ui/text.h"
#include "media/popups/popup_service.h"
#include "media/sound/sound_service.h"
#include "media/text/localization_service.h"

namespace hm {

HM_COMPONENT(VNConfirmationScript);

void VNConfirmationScript::Describe(Fields& fields) {
  fields.Required("questionText", m_questionText);
  fields("buttonTextYes", m_ButtonTextYes);
  fields("buttonTextNo", m_ButtonTextNo);
  fields.Handler("Yes", this, &VNConfirmationScript::Yes);
  fields.Handler("Cancel", this, &VNConfirmationScript::Cancel);
}

void VNConfirmationScript::Init(std::string_view message, bool isNotif, KorvAction yesAction,
                                KorvAction noAction, std::string_view buttonTextYes,
                                std::string_view buttonTextNo) {
  m_questionText->SetText(std::string(message));
  m_isNotif = isNotif;
  onYes = std::move(yesAction);
  onNo = std::move(noAction);
  // A layout may lack either button label; only the question text is required.
  if (m_ButtonTextYes) {
    m_ButtonTextYes->SetText(buttonTextYes.empty() ? Localized("okText") : std::string(buttonTextYes));
  }
  if (m_ButtonTextNo && !buttonTextNo.empty()) m_ButtonTextNo->SetText(std::string(buttonTextNo));
}

void VNConfirmationScript::Answer(const KorvAction& action) {
  // A tap and the back key can come in one frame.
  if (Owner().Doomed()) return;
  SoundService::PlayClick();
  // Closing comes first, so the action no longer finds this popup among the open ones. The action
  // is a member of this script, so the doomed object must still exist while it runs.
  Service::Get<PopupService>().Close(Owner());
  action({});
}

}  // namespace hm
