// One row of the relationship chart: a lead's face and name, and a bar with a marker at its start value.
#pragma once

#include "engine/ui/image.h"

namespace hm {

class Slider;
class Text;
class UnlockableButtonScript;

// A lead, as the chart's layout describes them.
struct RelationshipProfile {
  void Describe(Fields& fields);

  std::string m_localizeKey;
  std::shared_ptr<Sprite> m_Avatar, m_WholeBodyPic;
  Ref<UnlockableButtonScript> m_Button;
};

class RelationshipThumbnailScript final : public Component {
 public:
  // The bar of the chart's own character, which has no marker, and that of each other.
  static constexpr std::string_view kOwnColor = "323232FF";
  static constexpr std::string_view kOtherColor = "5E0000FF";

  void Describe(Fields& fields) override;

  void InitiateRelationshipThumbnail(const RelationshipProfile& profile);
  // Takes a mark of GamePlayer::isNewPlayerRelationship.
  void SetNewRelationship(int32_t value);
  void RefillBar(std::string_view hexColor, float barMeter, float initialValue);

 private:
  Ref<Image> m_Avatar, m_BarImage;
  Ref<Text> m_NameText;
  Ref<Slider> m_SliderComponent;
  Ref<Object> m_NewText;
  std::string actualName;
};

}  // namespace hm
