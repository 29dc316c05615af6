#include "framework/net/transfer_watch.h"

#include "engine/engine.h"
#include "framework/services/runtime.h"

namespace hm::inline KorvBase {

Routine UntilDoneOrStalled(std::shared_ptr<const HttpTransfer> transfer, float timeOut) {
  uint64_t received = 0;
  for (float unchanged = 0; !transfer->IsDone() && unchanged < timeOut;) {
    co_await NextFrame();
    const bool moved = std::exchange(received, transfer->BytesReceived()) != transfer->BytesReceived();
    unchanged = moved ? 0 : unchanged + Runtime::GetEngine().clock().UnscaledDeltaTime();
  }
}

}  // namespace hm::inline KorvBase
