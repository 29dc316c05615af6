// The wait that every request of the game shares: until its transfer ends or stalls.
#pragma once

#include "engine/io/http_client.h"
#include "engine/scene/routine.h"

namespace hm::inline KorvBase {

// Ends when the transfer is done, or, leaving it not done, when nothing has arrived for `timeOut` seconds. A
// slow transfer that keeps moving is never cut.
Routine UntilDoneOrStalled(std::shared_ptr<const HttpTransfer> transfer, float timeOut);

}  // namespace hm::inline KorvBase
