/*
 * Puts the text of a key into a Text component when the component is enabled, when the key changes
 * and when the language changes. Each of these ends in Localize, which does nothing until SqlText
 * is initialized, so a label enabled earlier is filled in by the next language signal.
 */
#include "media/text/localize_text.h"

#include "engine/scene/fields.h"
#include "engine/text/unicode.h"
#include "engine/ui/text.h"
#include "framework/services/d.h"
#include "media/text/localization_service.h"

namespace hm {

HM_COMPONENT(LocalizeText);

void LocalizeText::Describe(Fields& fields) {
  fields("key", m_key);
  fields("isUpperCase", m_isUpperCase);
  fields("debugMode", m_debugMode);
  fields("text", m_text);
}

void LocalizeText::OnEnable() {
  Service::Get<SqlText>().OnLanguageChanged.Connect(this, [this] { LocalizeIfKeyed(); });
  m_debugMode = false;
  if (!m_text) m_text = Owner().GetComponent<Text>();
  if (!m_islocalized) LocalizeIfKeyed();
}

void LocalizeText::OnDisable() {
  // Find may yield null when the service does not exist, and then there is nothing to disconnect
  // from.
  if (SqlText* const texts = Service::Find<SqlText>()) texts->OnLanguageChanged.Disconnect(this);
}

void LocalizeText::SetKey(std::string key) {
  m_key = std::move(key);
  m_islocalized = false;
  if (Live()) LocalizeIfKeyed();
}

// Every label widget carries this component, also those whose text is set by code.
void LocalizeText::LocalizeIfKeyed() {
  if (!m_key.empty()) Localize();
}

void LocalizeText::Localize() {
  if (m_key.empty()) return D::Warn("Unable to localize text, Key is empty at game object:" + Owner().Name());
  if (!Service::Get<SqlText>().isInitialized()) return;
  if (!m_text) return D::Log("Text component is null");

  const std::string text = Localized(m_key);
  // The lookup hands back the key itself when there is no text, so equality means missing. A text
  // spelled exactly like its key counts as missing too.
  if (text.empty()) {
    D::Warn("Unable to localize text: " + m_key);
  } else if (text != m_key) {
    m_text->SetText(m_isUpperCase ? ToUpper(text) : text);
  } else {
    if (m_debugMode) m_text->SetText(m_key);
    m_islocalized = true;
    D::Warn("Key does not exist in localization: " + m_key);
  }
}

}  // namespace hm
