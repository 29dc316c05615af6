/*
 * Reveals a line step by step by raising the number of visible characters, and keeps the newest
 * row in view. The steps are counted on the text without its tags, so markup takes no typing time.
 */
#include "story/ui/typewriter.h"

#include "engine/engine.h"
#include "engine/io/preferences.h"
#include "engine/text/rich_text.h"
#include "engine/text/unicode.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/services/game_constants.h"
#include "framework/services/option_values.h"

namespace hm {
namespace {

// How many characters show after each step of the typing. Taking up a word is a step of its own.
std::vector<int> TypingSteps(std::string_view plain) {
  // "Hi yo" gives 0, 1, 2, 3, 3, 4, 5: the count is repeated at the start of each word, which
  // makes a short pause there.
  std::vector<int> steps;
  int shown = 0;
  size_t start = 0;
  for (const size_t end : CharacterEnds(plain)) {
    if (start == 0 || plain[start - 1] == ' ') steps.push_back(shown);
    steps.push_back(++shown);
    start = end;
  }
  return steps;
}

}  // namespace

Routine TypeText(Ref<Text> box, Ref<ScrollRect> view) {
  const std::vector<int> steps = TypingSteps(StripTags(box->GetText()));
  for (size_t taken = 0; taken <= steps.size();) {
    const float stepTime = OptionValue(box->engine().prefs(), PrefKey("TextSpeedValue"));
    float frameTime = box->DeltaTime();
    co_await Seconds(stepTime);
    // Catches up when a frame outlasts a step: a frame of 0.05 with steps of 0.02 takes two. A
    // step of 0 shows the whole line at once.
    do {
      if (taken < steps.size()) box->SetVisibleCharacters(steps[taken]);
      frameTime -= stepTime;
    } while (++taken <= steps.size() && frameTime >= stepTime);
    FollowTyping(*box, *view);
  }
}

void FollowTyping(Text& box, ScrollRect& view) {
  const float viewHeight = view.Viewport().Size().y;
  const float slack = box.PreferredHeight() - viewHeight;
  // Position 1 is the top and 0 the bottom. With a view of 100, a text of 300 and 200 of it
  // visible, the position is 0.5. Text that fits is not scrolled.
  if (slack > 0) view.SetNormalizedPosition(kY, 1 - Clamp01((box.VisibleHeight() - viewHeight) / slack));
}

}  // namespace hm
