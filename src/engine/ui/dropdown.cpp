/*
 * Unfolds a list of options on a popup and keeps the chosen index, its caption and its listeners
 * in step. Open fills the popup with one toggle for each option and then places the list; a change
 * of any toggle closes it and sets the value. The popup's active flag is the only record of being
 * open.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace hm {
namespace {

constexpr float kTallestList = 480;

}  // namespace

HM_COMPONENT(Dropdown);

void Dropdown::Describe(Fields& fields) {
  Control::Describe(fields);
  fields("options", m_options);
  fields("value", m_value);
  fields.Required("caption", m_caption);
  fields.Required("popup", m_popup);
  fields.Required("list", m_list);
  fields.Required("items", m_items);
  fields.Required("item", m_item);
  fields("onChange", onChange);
  fields.Handler("Close", this, &Dropdown::Close);
}

// Shows the value that was loaded, without raising onChange.
void Dropdown::Awake() { m_caption->SetText(SelectedText()); }

void Dropdown::SetOptions(std::vector<std::string> options) {
  m_options = std::move(options);
  m_value = 0;
  m_caption->SetText(SelectedText());
}

void Dropdown::SetValue(int32_t index) {
  // The range is tested first, so a bad index never reaches m_value. The exchange stores the new
  // index and returns the old, and choosing the same one again raises nothing.
  if (index < 0 || index >= std::ssize(m_options) || std::exchange(m_value, index) == index) return;
  m_caption->SetText(SelectedText());
  onChange(index);
}

std::string_view Dropdown::SelectedText() const {
  // The check covers an empty list, where the value is still 0. The view points into m_options and
  // ends with them.
  return m_value >= 0 && m_value < std::ssize(m_options) ? m_options[m_value] : std::string_view();
}

void Dropdown::OnPointerClick() {
  if (Interactable()) Open();
}

void Dropdown::Open() {
  // Without the test for being open, a second call would add every item again.
  if (IsOn() || !m_item) return;
  m_popup->SetActive(true);
  for (int32_t index = 0; index < std::ssize(m_options); ++index) AddItem(index);
  // Comes after the items, whose height it measures.
  PlaceList();
}

void Dropdown::Close() {
  m_items->Owner().DestroyChildren();
  m_popup->SetActive(false);
}

void Dropdown::AddItem(int32_t index) {
  Object* const item = Owner().scene().Instantiate(*m_item, &m_items->Owner());
  if (!item) return;
  Ref(item->GetComponentInChildren<Text>())->SetText(m_options[index]);
  Toggle& toggle = item->GetOrAddComponent<Toggle>();
  // Marked silently and before connecting, so that showing the current choice does not count as
  // making one.
  toggle.SetOnSilently(index == m_value);
  toggle.onChange.Connect(this, [this, index](bool) {
    Close();
    SetValue(index);
  });
}

// Below the control, or above it where there is more room.
void Dropdown::PlaceList() {
  m_list->LayOutNow();
  const auto& canvas = m_popup->GetOrAddComponent<RectTransform>();
  const Rect shown = rect().ScreenRect();
  const Rect control{canvas.ToLocal(shown.min), canvas.ToLocal(shown.max)};
  const float below = control.min.y - canvas.LocalRect().min.y,
              above = canvas.LocalRect().max.y - control.max.y;

  // What the list needs around the view that its items lie in.
  const float frame =
      m_list->Size().y - m_items->Owner().Parent()->GetOrAddComponent<RectTransform>().Size().y;
  // With 300 below, 700 above and 620 wanted, the height is 480, which is more than 300, so the
  // list goes above. A height greater than `below` always fits above, as it is at most the larger
  // of the two.
  const float height = std::min({m_items->Size().y + frame, kTallestList, std::max(below, above)});
  const float top = height <= below ? control.min.y : control.max.y + height;
  m_list->SetSize({control.Size().x, height});
  m_list->transform().SetLocalPosition({control.Center().x, top - height / 2, 0});
}

}  // namespace hm
