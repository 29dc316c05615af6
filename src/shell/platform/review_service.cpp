/*
 * Runs the store's rating flow and hands control back through one callback. ShowReview ends in
 * OnFlowEnded both when it is refused for want of an earlier cacheReview and when the platform
 * replies.
 */
#include "shell/platform/review_service.h"

#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/platform/platform.h"
#include "framework/services/d.h"

namespace hm {

void ReviewService::cacheReview() {
  _reviewManager = true;
  engine().platform().RequestReviewFlow([self = Ref(this)](const std::string& error) {
    if (self && error.empty()) self->_playReviewInfo = true;
  });
}

void ReviewService::ShowReview(KorvAction done) {
  callback = std::move(done);
  if (!_reviewManager) return OnFlowEnded("NoReviewManager");
  engine().platform().LaunchReviewFlow([self = Ref(this)](const std::string& error) {
    if (self) self->OnFlowEnded(error);
  });
}

void ReviewService::OnFlowEnded(std::string_view error) {
  _playReviewInfo = false;
  if (!error.empty()) D::Log(fmt::format("review error: {}", error));
  D::Log(fmt::format("review flow end done result: {}", error.empty() ? "True" : "False"));
  // The callback is emptied before it runs, so it may itself call ShowReview without the new
  // callback being lost.
  std::exchange(callback, {})({});
}

}  // namespace hm
