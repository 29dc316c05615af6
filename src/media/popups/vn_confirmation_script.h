// The question with a yes and a no, and the notice with one button. The popup service opens them.
#pragma once

#include <string_view>

#include "framework/services/korv_action.h"
#include "media/popups/popup_obj_base.h"

namespace hm {

class Text;

class VNConfirmationScript : public PopupObjBase {
 public:
  void Describe(Fields& fields) override;

  // Without a text, Yes reads as "okText" and No as its template has it.
  void Init(std::string_view message, bool isNotif, KorvAction yesAction, KorvAction noAction,
            std::string_view buttonTextYes = {}, std::string_view buttonTextNo = {});

  void Yes() { Answer(onYes); }
  void Cancel() { Answer(onNo); }
  void ClosePopup() override { m_isNotif ? Yes() : Cancel(); }

 private:
  void Answer(const KorvAction& action);

  Ref<Text> m_questionText;
  Ref<Text> m_ButtonTextYes;
  Ref<Text> m_ButtonTextNo;
  KorvAction onYes;
  KorvAction onNo;
  bool m_isNotif = false;
};

}  // namespace hm
