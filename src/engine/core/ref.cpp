/*
 * Throws std::logic_error for whoever follows an empty Ref.
 */
#include "engine/core/ref.h"

#include <stdexcept>

namespace hm {

void ThrowEmptyRef() {
  throw std::logic_error("followed a reference that is unset or whose target is destroyed");
}

}  // namespace hm
