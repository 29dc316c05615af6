// A service for asset updates, of which only the report of a failed download exists.
#pragma once

#include "framework/services/d.h"
#include "framework/services/service.h"

namespace hm::inline KorvBase {

class UpdateService : public CSingleton {
 public:
  // Holds its caller for as long as it runs: there is no prompt that could release it.
  static Routine HandleError(std::string url) {
    D::Error("Download asset from " + url + " failed!");
    while (true) co_await NextFrame();
  }
};

}  // namespace hm::inline KorvBase
