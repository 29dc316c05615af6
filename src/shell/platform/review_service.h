// The store's flow for rating the game. Whatever goes wrong in it is only logged: the story waits for its
// end.
#pragma once

#include <string_view>

#include "framework/services/korv_action.h"
#include "framework/services/service.h"

namespace hm {

class ReviewService : public CSingleton {
 public:
  // Asks the store ahead of time, so that the flow can open at once.
  void cacheReview();
  void ShowReview(KorvAction done);
  bool HasReviewInfo() const { return _playReviewInfo; }

 private:
  void OnFlowEnded(std::string_view error);

  bool _reviewManager = false;
  bool _playReviewInfo = false;  // The platform holds the information itself.
  KorvAction callback;
};

}  // namespace hm
