// The look and the sound of a menu button under the pointer.
#include "engine/scene/fields.h"
#include "engine/ui/control.h"
#include "engine/ui/text.h"
#include "media/sound/sound_service.h"

namespace hm {

// Switches a button between a plain and a hovered look through ShowHover, which sets the lines and
// the text's opacity together. Start sets the plain look, and the pointer handlers change it only
// while the button can be used.
class MainMenuButtonScript : public Component {
 public:
  void Describe(Fields& fields) override {
    fields.Required("lines", m_Lines);
    fields.Required("text", m_TextComponent);
    fields.Required("button", m_ButtonComponent);
    fields.Handler("MouseEnter", this, &MainMenuButtonScript::MouseEnter);
    fields.Handler("MouseExit", this, &MainMenuButtonScript::MouseExit);
  }

  void MouseEnter() {
    if (!m_ButtonComponent->Interactable()) return;
    ShowHover(true);
    SoundService::PlayHover();
  }

  void MouseExit() {
    if (m_ButtonComponent->Interactable()) ShowHover(false);
  }

 private:
  static constexpr float kHoveredAlpha = 0.55f;

  void Start() override { ShowHover(false); }

  void ShowHover(bool hovered) {
    m_Lines->SetActive(hovered);
    // The text goes down to 0.55 opacity under the pointer and back to 1 when it leaves.
    m_TextComponent->SetColor({1, 1, 1, hovered ? kHoveredAlpha : 1});
  }

  Ref<Object> m_Lines;
  Ref<Text> m_TextComponent;
  Ref<Button> m_ButtonComponent;
};

HM_COMPONENT(MainMenuButtonScript);

}  // namespace hm
