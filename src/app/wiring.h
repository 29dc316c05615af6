// Every call from a lower floor to a higher one is connected here, once for each run, before its first frame.
#pragma once

namespace hm {

void WireFloors();

}  // namespace hm
