// The script of an error popup. Errors are shown as notices, so it has nothing to do.
#include "engine/scene/fields.h"
#include "framework/services/korv_action.h"

namespace hm {

class ErrorPopupHandler : public Component {
 public:
  void Describe(Fields& fields) override {
    fields.Handler("OnButtonAction1Clicked", this, &ErrorPopupHandler::OnButtonAction1Clicked);
  }

  void Init(const KorvAction& /*buttonAction*/, std::string_view /*title*/, std::string_view /*message*/,
            std::string_view /*buttonName*/, int32_t /*errorType*/) {}
  void OnButtonAction1Clicked() {}
};

HM_COMPONENT(ErrorPopupHandler);

}  // namespace hm
