// A label that reads "Name - 66%". Its LocalizeText only supplies the key, so its template disables that.
#pragma once

#include "engine/ui/text.h"
#include "media/text/localization_service.h"
#include "media/text/localize_text.h"

namespace hm {

inline void ShowProgress(Text& label, const std::string& progress) {
  label.SetText(Localized(Ref(label.Owner().GetComponent<LocalizeText>())->Key()) + " - " + progress);
}

}  // namespace hm
