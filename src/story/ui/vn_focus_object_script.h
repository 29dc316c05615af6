// An item held up to the player over a darkened screen, in the story and in the gallery.
#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace hm {

class Image;
class Sprite;

class VNFocusObjectScript : public Component {
 public:
  void Describe(Fields& fields) override;

  void ShowItem(std::shared_ptr<Sprite> sprite);
  void HideItem();

 private:
  Ref<Object> m_BlackScreen;
  Ref<Image> m_FocusObject;
};

}  // namespace hm
