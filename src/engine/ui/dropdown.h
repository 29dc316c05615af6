// One choice out of a list that unfolds on a tap. The list lies on a canvas of its own, over everything.
#pragma once

#include <string>

#include "engine/ui/control.h"

namespace hm {

class Template;
class Text;

class Dropdown : public Control {
 public:
  void Describe(Fields& fields) override;

  const std::vector<std::string>& Options() const { return m_options; }
  // Chooses the first, without raising onChange.
  void SetOptions(std::vector<std::string> options);
  int32_t Value() const { return m_value; }
  void SetValue(int32_t index);
  // Empty when there are no options.
  std::string_view SelectedText() const;

  void Open();
  void Close();
  bool IsOn() const override { return m_popup->ActiveSelf(); }

  Signal<int32_t> onChange;

 private:
  void Awake() override;
  void OnPointerClick() override;
  void AddItem(int32_t index);
  void PlaceList();

  std::vector<std::string> m_options;
  int32_t m_value = 0;
  Ref<Text> m_caption;
  Ref<Object> m_popup;
  Ref<RectTransform> m_list, m_items;
  // A Toggle with a Text.
  std::shared_ptr<Template> m_item;
};

}  // namespace hm
