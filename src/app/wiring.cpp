#include "app/wiring.h"

namespace hm {

void WireFloors() {}

}  // namespace hm
