/*
 * Reads the settings that all renderers share, and lists each renderer with the graphics while it
 * is enabled.
 */
#include "engine/render/renderer.h"

#include "engine/engine.h"
#include "engine/render/graphics.h"
#include "engine/scene/fields.h"

namespace hm {

void Renderer::Describe(Fields& fields) {
  fields("sortingLayer", m_sortingLayer);
  fields("sortingOrder", m_sortingOrder);
  fields("blend", m_material.blend, {"alpha", "additive", "multiply"});
  fields("program", m_material.program, {"sprite", "blur", "lit"});
  fields("tint", m_material.tint);
  fields("light", m_material.light);
  fields("blurAmount", m_material.blurAmount);
}

void Renderer::OnEnable() { engine().graphics().Renderers().push_back(this); }

// The list holds plain pointers, so an override that skipped this would leave its entry behind.
void Renderer::OnDisable() { std::erase(engine().graphics().Renderers(), this); }

}  // namespace hm
