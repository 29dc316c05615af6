// The base of every component that cameras show. There is no depth buffer: a camera draws by sorting layer,
// then by sorting order, then from far to near, and what is still equal in the order it was made.
#pragma once

#include <cstdint>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace hm {

class DrawList;

class Renderer : public Component {
 public:
  void Describe(Fields& fields) override;

  int32_t SortingLayer() const { return m_sortingLayer; }
  void SetSortingLayer(int32_t layer) { m_sortingLayer = layer; }
  int32_t SortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int32_t order) { m_sortingOrder = order; }

  Material& GetMaterial() { return m_material; }
  void SetMaterial(const Material& material) { m_material = material; }

  // The list's transform leads from this object's own space to the screen. Undrawn frames do not call this.
  virtual void Draw(DrawList& list) = 0;

 protected:
  // An override calls these.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Camera;

  static inline uint64_t s_made = 0;

  uint64_t m_serial = s_made++;
  int32_t m_sortingLayer = 0;
  int32_t m_sortingOrder = 0;
  Material m_material;
};

}  // namespace hm
