/*
 * Exposes a sprite and its tint as fields and draws them as one quad over the sprite's own part of
 * its texture.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/scene/fields.h"

namespace hm {

HM_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields("sprite", m_sprite);
  fields("color", m_color);
  fields.Handler("SetAlpha", this, &SpriteRenderer::SetAlpha);
}

void SpriteRenderer::Draw(DrawList& list) {
  // Without a sprite nothing is added to the list.
  if (!m_sprite) return;
  list.AddQuad(m_sprite->Part(), m_sprite->Bounds(), m_color, kWholeTexture, GetMaterial());
}

}  // namespace hm
