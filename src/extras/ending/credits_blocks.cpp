/*
 * Builds the larger blocks of the credits by making copies of templates and filling them with text
 * or pictures. The three components get their templates and parents through Describe, which has to
 * have run before Fill uses them. Each Fill adds to what its parent already holds, so a second
 * call would repeat the entries.
 */
#include "extras/ending/credits_blocks.h"

#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "extras/instantiate.h"
#include "framework/assets/asset_service.h"
#include "media/text/localization_service.h"
#include "state/data/collection_data.h"

namespace hm {

HM_COMPONENT(CreditsRoleContent);
HM_COMPONENT(CreditsBackersContents);
HM_COMPONENT(CreditsImages);

void AddCreditsLine(const Template& line, Object& parent, std::string_view text) {
  Instantiate<Text>(line, parent).SetText(text);
}

std::string CreditsWording(const std::string& english) {
  if (Service::Get<SqlText>().isGameDefaultLanguage()) return english;
  return Service::Get<LocalizationService>().GetXMLLocalizedText(english);
}

void CreditsRoleContent::Describe(Fields& fields) {
  fields.Required("RoleText", RoleText);
  fields.Required("NameParent", NameParent);
  fields.Required("NameText", NameText);
}

void CreditsRoleContent::Fill(const VNCreditsRole& role) {
  RoleText->SetText(CreditsWording(role.name));
  // Any other value, an empty one included, keeps the alignment of the template.
  if (role.alignment == "right") {
    NameParent->SetAlignment({1, 1});
  } else if (role.alignment == "center") {
    NameParent->SetAlignment({0.5f, 1});
    Insets padding = NameParent->Padding();
    // The other three sides keep their padding, since the whole value is read, changed and written
    // back.
    padding.max.x = 0;
    NameParent->SetPadding(padding);
  }
  for (const VNCreditsText& name : role.VNCreditsText)
    AddCreditsLine(*NameText, NameParent->Owner(), name.Value);
}

void CreditsBackersContents::Describe(Fields& fields) {
  fields.Required("Column1", Column1);
  fields.Required("Column2", Column2);
  fields.Required("Column3", Column3);
  fields.Required("TextObject", TextObject);
}

void CreditsBackersContents::Fill(const std::vector<VNCreditsText>& names) {
  const Ref<Object> columns[] = {Column1, Column2, Column3};
  for (size_t i = 0; i < names.size(); ++i) {
    // Names go across, not down: with seven, Column1 gets the first, fourth and seventh, and the
    // other two columns get two each.
    AddCreditsLine(*TextObject, *columns[i % std::size(columns)], names[i].Value);
  }
}

void CreditsImages::Describe(Fields& fields) {
  fields.Required("Row", Row);
  fields.Required("Logo", Logo);
}

void CreditsImages::Fill(const std::vector<VNCreditsRow>& rows) {
  for (const VNCreditsRow& row : rows) {
    Object& line = Instantiate<LayoutGroup>(*Row, Owner()).Owner();
    for (const VNCreditsText& picture : row.VNCreditsText) {
      // A picture that can't be found is left out, and the rest of its row is still built.
      if (auto sprite = Service::Get<AssetService>().GetSharedAsset(picture.Value)) {
        Instantiate<Image>(*Logo, line).SetSprite(std::move(sprite));
      }
    }
  }
}

}  // namespace hm
