// What should be sounding while skipping keeps the story silent, so that it can be started afterwards.
#pragma once

#include <optional>

#include "state/data/vn_stage_data.h"

namespace hm {

class VNSkipModeCache {
 public:
  void changeBGM(std::optional<VNItem> item) { currentBGM = std::move(item); }
  const std::optional<VNItem>& getBGM() const { return currentBGM; }

  void addLoopingSound(VNItem item) { repeatingSound = std::move(item); }
  void removeLoopingSound() { repeatingSound.reset(); }
  const std::optional<VNItem>& getLoopingSound() const { return repeatingSound; }

 private:
  std::optional<VNItem> currentBGM;
  std::optional<VNItem> repeatingSound;
};

}  // namespace hm
