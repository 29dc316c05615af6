/*
 * Logs a warning, not saved to file, when InvokeEvent finds no subscribers.
 */
#include "framework/services/korv_action.h"

#include "framework/services/d.h"

namespace hm::inline KorvBase {

void DelegateExtensions::WarnOfNoSubscribers() { D::Warn("Attempt to invoke an event with no subscribers"); }

}  // namespace hm::inline KorvBase
