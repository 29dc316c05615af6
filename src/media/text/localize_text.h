// Keeps the text field of its object in the current language. With no key it leaves the field to others.
#pragma once

#include "engine/scene/component.h"

namespace hm {

class Text;

class LocalizeText : public Component {
 public:
  void Describe(Fields& fields) override;

  void Localize();

  const std::string& Key() const { return m_key; }
  // Shows the new text at once.
  void SetKey(std::string key);
  bool IsUpperCase() const { return m_isUpperCase; }
  void SetIsUpperCase(bool upperCase) { m_isUpperCase = upperCase; }
  // A missing text then shows its key. Enabling the component switches it off.
  bool DebugMode() const { return m_debugMode; }
  void SetDebugMode(bool debugMode) { m_debugMode = debugMode; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void LocalizeIfKeyed();

  std::string m_key;
  bool m_isUpperCase = false;
  bool m_debugMode = false;
  bool m_islocalized = false;  // Its key was found missing, so enabling it again looks nothing up.
  Ref<Text> m_text;
};

}  // namespace hm
