// What the things on the stage need of the story engine above them. The engine puts itself here for as long
// as the story scene lasts; in the gallery there is none.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "framework/services/runtime.h"

namespace hm {

struct VNItem;

enum class QuicktimeStatus { Failed = 0, Completed = 1, Skipped = 2 };

class StoryLink : public Component {
 public:
  static Ref<StoryLink>& Current() { return Runtime::Static<Ref<StoryLink>>(); }

  // Neither skipping nor playing by itself.
  virtual bool IsInNormalMode() const = 0;
  virtual void QuicktimeResolve(QuicktimeStatus status, const VNItem& content, bool isFromLoading,
                                bool doCompleteTask) = 0;
  virtual void SkipQuickTime() = 0;
};

}  // namespace hm
