// A fixture for the screens that the story's side bar opens.
#pragma once

#include "engine/scene/scene.h"
#include "support/story_test.h"

namespace hm {

class StoryScreensTest : public StoryTest {
 protected:
  // Plays `lines` as the first stage, up to its first spoken line. One is added at the end.
  void Play(std::string lines) {
    Stage(1, lines + "\nsay vntext='The end' name='None'", 2, "<ChapterName>Prologue</ChapterName>");
    NewGame();
    SetPref("spoiler_warning", 1);
  }

  // Saves, quits, starts again and loads.
  void Reload() {
    Save(1);
    Boot();
    Load(1);
  }

  // One command for each of the ids from `first` to `last`.
  static std::string Each(std::string_view command, int variable1, int first, int last) {
    std::string lines;
    for (int id = first; id <= last; ++id)
      lines += fmt::format("{} variable1='{}' : {}\n", command, variable1, id);
    return lines;
  }

  void Open(std::string_view button, int line = __builtin_LINE()) {
    if (HasControl("MenuButton")) Click("MenuButton", line);
    Click(button, line);
    Wait(0.1);
  }

  // A part of the story scene or of a popup, by its path.
  template <class T>
  T& Part(std::string_view path) {
    return *Ref(Named(path).template GetComponent<T>());
  }
  Object& Named(std::string_view path) {
    for (const auto& root : scene().Roots()) {
      if (Object* const found = root->Find(path)) return *found;
    }
    throw DriverError(fmt::format("there is no {}", path));
  }
};

}  // namespace hm
