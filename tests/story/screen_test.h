// A story of a few lines, for tests of the screens that open over it.
#pragma once

#include "engine/ui/rect_transform.h"
#include "support/story_test.h"

namespace hm {

class ScreenTest : public StoryTest {
 protected:
  ScreenTest() {
    Stage(1, R"(say vntext='one' name='None'
                say vntext='two' name='None'
                say vntext='three' name='None')");
  }

  Preferences& prefs() { return engine().prefs(); }
  Object& Named(std::string_view path) { return *Ref(scene().Find(path)); }
  template <class T>
  T& Get(std::string_view path) {
    return *Ref(Named(path).GetComponent<T>());
  }

  // In the driver's pixels, at a fraction of the object's width.
  Vec2 PointOn(std::string_view path, float fraction = 0.5f) {
    const Rect area = Get<RectTransform>(path).ScreenRect();
    return {area.min.x + area.Size().x * fraction, engine().screen().size.y - area.Center().y};
  }

  // Closes the notice that says so.
  void ExpectNotice(std::string_view words, int line = __builtin_LINE()) {
    WaitUntil([&] { return Shows(words); }, 2, words, line);
    Click("YesButton", line);
  }
};

}  // namespace hm
