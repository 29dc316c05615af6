#include "extras/journal/journal_widgets.h"

#include <cmath>
#include <numbers>

#include "engine/render/draw_list.h"
#include "engine/scene/fields.h"

namespace hm {
namespace {

constexpr Color kFadedInk{0.498f, 0.424f, 0.376f, 1};

constexpr int kLeafStrips = 32;
// How far the free edge runs ahead of the spine, as a part of the turn.
constexpr float kLeafCurl = 0.5f;
// How much taller the leaf looks for each pixel that it rises from the book.
constexpr float kLeafPerspective = 0.00016f;
// The part of the turn, at each end, in which the blank leaf blends with the written page.
constexpr float kLeafBlend = 0.12f;

}  // namespace

HM_COMPONENT(JournalTimelineHeader);
HM_COMPONENT(JournalDefaultButtonScript);
HM_COMPONENT(JournalTextColorChanger);
HM_COMPONENT(JournalLeaf);

void JournalTimelineHeader::Describe(Fields& fields) {
  fields.Required("m_Title", m_Title);
  fields.Required("m_MonthText", m_MonthText);
  fields.Required("m_DayText", m_DayText);
  fields.Required("m_NewIndicator", m_NewIndicator);
}

void JournalDefaultButtonScript::Describe(Fields& fields) { fields.Required("toggleDefault", toggleDefault); }

void JournalDefaultButtonScript::ToggleDefault() {
  for (Toggle* toggle : Owner().GetComponentsInChildren<Toggle>()) toggle->SetOn(false);
  toggleDefault->SetOn(true);
}

void JournalTextColorChanger::Describe(Fields& fields) {
  fields.Handler("Switcher", this, &JournalTextColorChanger::Switcher);
}

void JournalTextColorChanger::Switcher() {
  const bool on = Ref(Owner().GetComponentInParent<Toggle>())->IsOn();
  Ref(Owner().GetComponent<Text>())->SetColor(on ? kWhite : kFadedInk);
}

void JournalLeaf::Describe(Fields& fields) {
  Graphic::Describe(fields);
  fields.Required("sprite", m_sprite);
}

void JournalLeaf::Turn(bool forwards, float seconds) {
  m_forwards = forwards;
  m_seconds = seconds;
  m_progress = 0;
  Owner().SetActive(true);
}

// Upright strips, hinged one to the next from the spine outwards, each shaded by how steeply it stands.
void JournalLeaf::PaintIn(DrawList& list, Color color) {
  if (!m_sprite) return;
  constexpr uint16_t kQuad[] = {0, 1, 2, 2, 1, 3};
  const Vec2 page = rect().Size() / 2.0f;
  const Vec2 step = Vec2(m_forwards ? 1 : -1, 1) * page.x / float(kLeafStrips);
  color.a *= Clamp01(std::min(m_progress, 1 - m_progress) / kLeafBlend);

  Vec2 hinge{0};  // Across the book, and up from it.
  for (int strip = 0; strip < kLeafStrips; ++strip) {
    const float u = float(strip) / kLeafStrips, nextU = float(strip + 1) / kLeafStrips;
    const float turned = Clamp01(m_progress * (1 + kLeafCurl) - kLeafCurl * (1 - u));
    const float angle = std::numbers::pi_v<float> * turned * turned * (3 - 2 * turned);
    const Vec2 next = hinge + step * Vec2(std::cos(angle), std::sin(angle));
    const float top = page.y * (1 + hinge.y * kLeafPerspective),
                nextTop = page.y * (1 + next.y * kLeafPerspective);
    const MeshVertex corners[] = {{{hinge.x, top}, {u, 0}},
                                  {{hinge.x, -top}, {u, 1}},
                                  {{next.x, nextTop}, {nextU, 0}},
                                  {{next.x, -nextTop}, {nextU, 1}}};
    const float light = 0.7f + 0.3f * std::abs(std::cos(angle));
    list.AddTriangles(m_sprite->Part(), corners, kQuad, color * Color{light, light, light, 1});
    hinge = next;
  }
}

}  // namespace hm
