/*
 * Draws the chart for one lead at a time, with the state held in m_CurrentCharacter. Start reads
 * the data file and the save, builds one row per profile and draws the first chart; picking a lead
 * or stepping through them changes the index and leads to RefreshCharacter, which redraws
 * everything that depends on it. The same index reaches into the profiles, names, glows, rows and
 * parsed statuses, so all these lists must keep one order.
 */
#include "extras/relationships/relationship_controller_script.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "media/text/localization_service.h"
#include "state/game_utility.h"
#include "story/ui/screen_popups.h"
#include "story/ui/widgets/button_feedback.h"

namespace hm {

using GameUtility::GetGamePlayer;

HM_COMPONENT(RelationshipControllerScript);

void RelationshipControllerScript::Describe(Fields& fields) {
  fields.Required("names", names);
  fields("characterName", characterName);
  fields.Records("RelationshipProfile", m_RelationshipProfiles);
  fields.Required("m_CharactersRect", m_CharactersRect);
  fields.Required("m_CharacterThumbnail", m_CharacterThumbnail);
  fields.Required("m_glowImages", m_glowImages);
  fields.Required("m_NavigationButtonObjects", m_NavigationButtonObjects);
  fields.Required("m_WholeBodySprite", m_WholeBodySprite);
  fields.Handler("CharacterSelected", this, &RelationshipControllerScript::CharacterSelected);
  fields.Handler("ChangeCharacter", this, &RelationshipControllerScript::ChangeCharacter);
  fields.Handler("Close", this, &RelationshipControllerScript::Close);
}

void RelationshipControllerScript::Start() {
  // The chart opens on the lead of the chapter being played, or on Isabella when the chapter's
  // name is not one of the leads.
  m_CurrentCharacter = static_cast<int32_t>(
      ParseChapterName(VNManager::CurrentChapterName()).value_or(CharactersList::Isabella));
  m_RelationshipStatus = ParseXMLDataToList(GameUtility::GetRelationshipData());

  const int32_t opened = GetGamePlayer().getUnlockedRelationship();
  for (const RelationshipProfile& profile : m_RelationshipProfiles) {
    // The number of rows built so far is this profile's index, so the check has to come before the
    // row is added. With 3 charts opened, indices 0, 1 and 2 pass and 3 does not.
    profile.m_Button->CheckToUnlock(std::ssize(m_RelationshipBars) < opened);
    const Ref row = Owner().scene().Instantiate(*m_CharacterThumbnail, m_CharactersRect.Get());
    m_RelationshipBars.emplace_back(row->GetComponent<RelationshipThumbnailScript>())
        ->InitiateRelationshipThumbnail(profile);
  }
  // With one chart or none there is nowhere to step to.
  for (const Ref<Object>& button : m_NavigationButtonObjects) button->SetActive(opened > 1);
  RefreshCharacter();
}

void RelationshipControllerScript::CharacterSelected(int32_t charIndex) {
  // The exchange stores the new index and yields the old one, so picking the lead already shown
  // redraws nothing but still clicks.
  if (std::exchange(m_CurrentCharacter, charIndex) != charIndex) RefreshCharacter();
  SoundService::PlayClick();
}

void RelationshipControllerScript::ChangeCharacter(bool _isNext) {
  // The clamp keeps the last index within 0 to 6 even when the save has opened none. With 3 opened
  // it is 2: next from 2 wraps to 0, and previous from 0 goes to 2.
  const int32_t last = std::clamp(GetGamePlayer().getUnlockedRelationship(), 1, CharCount) - 1;
  if (_isNext) {
    m_CurrentCharacter = m_CurrentCharacter < last ? m_CurrentCharacter + 1 : 0;
  } else {
    // The chart may have started on a lead beyond the opened ones; from 5 with a last index of 2,
    // stepping back lands on 2, not 4.
    m_CurrentCharacter = m_CurrentCharacter > 0 ? std::min(m_CurrentCharacter - 1, last) : last;
  }
  RefreshCharacter();
}

void RelationshipControllerScript::Close() { CloseScreen(Owner()); }

void RelationshipControllerScript::RefreshCharacter() {
  m_WholeBodySprite->SetSprite(m_RelationshipProfiles.at(m_CurrentCharacter).m_WholeBodyPic);
  ShowOnlyGlow(m_glowImages, m_CurrentCharacter);
  RefreshBars(m_CurrentCharacter);
  ChangeCharacterName(m_CurrentCharacter);
}

RelationshipMeter RelationshipControllerScript::MeterOf(int32_t character, int32_t index) const {
  // Only the upper ends are checked, so both indices must not be negative.
  if (character >= std::ssize(m_RelationshipStatus)) return {};
  const auto& meters = m_RelationshipStatus[character].m_RelationshipMeters;
  return index < std::ssize(meters) ? meters[index] : RelationshipMeter{};
}

void RelationshipControllerScript::RefreshBars(int32_t character) {
  for (int32_t other = 0; other < std::ssize(m_RelationshipBars); ++other) {
    RelationshipThumbnailScript& bar = *m_RelationshipBars[other];
    if (other == character) {
      // The row may have shown another chart before, so its mark is cleared as well as its bar
      // refilled.
      bar.SetNewRelationship(0);
      bar.RefillBar(bar.kOwnColor, 1, 0);
      continue;
    }
    // A lead has no meter for themselves, so rows after their own shift down by one: on chart 2,
    // row 1 reads meter 1 and row 3 reads meter 2.
    const RelationshipMeter meter = MeterOf(character, other - (other > character));
    // An empty meter has a maximum of 0 and gives an empty bar instead of a division by zero. A
    // value of 30 out of 120 gives 0.25.
    const auto share = [&](float value) { return meter.m_MaxValue > 0 ? value / meter.m_MaxValue : 0; };
    bar.SetNewRelationship(GetGamePlayer().isNewPlayerRelationship(meter.m_Variable));
    bar.RefillBar(bar.kOtherColor, share(GetGamePlayer().getPlayerVNVariable(meter.m_Variable)),
                  share(meter.m_InitialValue));
  }
}

void RelationshipControllerScript::ChangeCharacterName(int32_t character) {
  // The text key is the first word of the name in lower case plus "FullName", so "Isabella" looks
  // up "isabellaFullName".
  if (characterName)
    characterName->SetText(Localized(ToLowerAscii(Words(names.at(character)).at(0)) + "FullName"));
}

}  // namespace hm
