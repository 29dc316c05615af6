// Small scripts that make something follow a toggle.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

namespace hm {

// The toggle on its object shows and hides another object.
class ToggleDropdown : public Component {
 public:
  void Describe(Fields& fields) override;

  void OnToggleChangeState(bool on) { m_dropdown->SetActive(on); }
  void SetState(bool value);

 private:
  void Awake() override;

  Ref<Object> m_dropdown;
};

// The toggle on its object chooses the picture of an image.
class ToggleSpriteSwap : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void LateUpdate() override;

  Ref<Image> m_target;
  std::shared_ptr<Sprite> m_onSprite, m_offSprite;
};

// A toggle that colours the image on its object when it is clicked.
class RadButton : public Toggle {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnPointerClick() override;

  Color m_normalColor, m_pressedColor;
};

}  // namespace hm
