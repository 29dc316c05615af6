// The relationship chart: how one lead stands with each of the others. The popup is made anew at each
// opening.
#pragma once

#include "extras/chapter_tabs.h"
#include "extras/relationships/relationship_status.h"
#include "extras/relationships/relationship_thumbnail_script.h"

namespace hm {

class Template;

class RelationshipControllerScript final : public Component {
 public:
  using CharactersList = ChapterName;
  static constexpr int32_t CharCount = 7;

  void Describe(Fields& fields) override;

  void CharacterSelected(int32_t charIndex);
  // Goes round the leads whose charts the save has opened.
  void ChangeCharacter(bool _isNext);
  void Close();

 private:
  void Start() override;
  void RefreshCharacter();
  void RefreshBars(int32_t character);
  void ChangeCharacterName(int32_t character);
  // An empty one where the data file has none.
  RelationshipMeter MeterOf(int32_t character, int32_t index) const;

  std::vector<std::string> names;
  Ref<Text> characterName;
  std::vector<RelationshipProfile> m_RelationshipProfiles;
  Ref<Object> m_CharactersRect;
  std::shared_ptr<const Template> m_CharacterThumbnail;
  std::vector<Ref<Image>> m_glowImages;
  std::vector<Ref<Object>> m_NavigationButtonObjects;
  Ref<Image> m_WholeBodySprite;

  int32_t m_CurrentCharacter = 0;
  std::vector<Ref<RelationshipThumbnailScript>> m_RelationshipBars;
  std::vector<RelationshipStatus> m_RelationshipStatus;
};

}  // namespace hm
