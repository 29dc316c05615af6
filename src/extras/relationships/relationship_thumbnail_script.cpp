/*
 * Shows one row of the chart. InitiateRelationshipThumbnail must come first, since it stores the
 * translated name that SetNewRelationship later writes out again with its mark.
 */
#include "extras/relationships/relationship_thumbnail_script.h"

#include "engine/scene/fields.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "media/text/localization_service.h"
#include "story/ui/widgets/button_feedback.h"

namespace hm {
namespace {

// Any other positive mark shows m_NewText without a sign after the name.
constexpr int32_t kRoseMark = 2;
constexpr int32_t kFellMark = 3;

}  // namespace

HM_COMPONENT(RelationshipThumbnailScript);

void RelationshipProfile::Describe(Fields& fields) {
  fields.Required("m_localizeKey", m_localizeKey);
  fields.Required("m_Avatar", m_Avatar);
  fields.Required("m_WholeBodyPic", m_WholeBodyPic);
  fields.Required("m_Button", m_Button);
}

void RelationshipThumbnailScript::Describe(Fields& fields) {
  fields.Required("m_Avatar", m_Avatar);
  fields.Required("m_NameText", m_NameText);
  fields.Required("m_BarImage", m_BarImage);
  fields.Required("m_SliderComponent", m_SliderComponent);
  fields.Required("m_NewText", m_NewText);
}

void RelationshipThumbnailScript::InitiateRelationshipThumbnail(const RelationshipProfile& profile) {
  m_Avatar->SetSprite(profile.m_Avatar);
  actualName = Localized(profile.m_localizeKey);
  m_NameText->SetText(actualName);
}

void RelationshipThumbnailScript::SetNewRelationship(int32_t value) {
  m_NewText->SetActive(value > 0);
  // The text is built from the stored name each time, so an earlier sign is replaced and signs
  // never pile up.
  m_NameText->SetText(actualName + (value == kRoseMark ? " (+)" : value == kFellMark ? " (-)" : ""));
}

void RelationshipThumbnailScript::RefillBar(std::string_view hexColor, float barMeter, float initialValue) {
  // The colour also tells whose row this is: the chart's own character gets no marker.
  m_SliderComponent->Owner().SetActive(hexColor != kOwnColor);
  m_SliderComponent->SetValue(initialValue);
  // The constants lack the "#" that is put in front here. A colour that does not parse leaves the
  // bar's present one.
  if (Color color; ParseValue("#" + std::string(hexColor), color)) m_BarImage->SetColor(color);
  m_BarImage->SetFillAmount(barMeter);
}

}  // namespace hm
