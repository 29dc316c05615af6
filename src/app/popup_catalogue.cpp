// The popup service's operations that start a screen of a floor above it.
#include "media/popups/popup_service.h"

namespace hm {}  // namespace hm
