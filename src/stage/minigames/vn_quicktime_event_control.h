// The base of every minigame: a popup that the story opens and that ends itself with exactly one result.
#pragma once

#include "stage/story_link.h"
#include "state/data/vn_stage_data.h"

namespace hm {

class VNQuicktimeEventControl : public Component {
 public:
  using Status = QuicktimeStatus;

  virtual void Init(const VNItem& p_Item);
  // Only the first call counts.
  void OnQuickTimeEnd(Status status);

 private:
  VNItem m_Item;
  bool m_ended = false;
};

}  // namespace hm
