// The script of every illustrated scene: it performs one row of the scene table on the objects below its own,
// and records the gallery ids of the states that it reaches.
#pragma once

#include <set>

#include "stage/scenes/scene_table.h"
#include "stage/scenes/vn_background_control.h"

namespace hm {

class IllustratedScene : public VNBackgroundControl {
 public:
  explicit IllustratedScene(const SceneScript& script) : m_script(script) {}

  void changeState(int32_t state) override;

  // Throws when the template has no such object.
  Object& Part(std::string_view name) const;

 protected:
  void Start() override { Perform(m_script.start); }
  bool HasStateAction(int32_t number) const override { return m_script.FindState(number) != nullptr; }

  // Empty for none.
  virtual std::string_view GalleryId(const SceneState& state) const { return state.galleryId; }

  void Perform(const SceneSteps& steps);

  const SceneScript& m_script;

 private:
  void Perform(const SceneStep& step);
  void LoopOnComplete(const SceneStep& step);

  std::set<const SceneStep*> m_subscribed;
};

}  // namespace hm
