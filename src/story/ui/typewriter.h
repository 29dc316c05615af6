// Types a line at the player's text speed, for the dialogue box and the epilogue reader. The text field is
// the content of a scroll view.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/routine.h"

namespace hm {

class ScrollRect;
class Text;

// Reveals the characters of the text that `box` holds, and ends one step after the last.
Routine TypeText(Ref<Text> box, Ref<ScrollRect> view);

// A line that is too long for the view scrolls, so that its newest row stays in sight.
void FollowTyping(Text& box, ScrollRect& view);

}  // namespace hm
