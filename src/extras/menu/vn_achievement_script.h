// The achievements panel: every achievement as an icon, and the chosen one's picture, name and description.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace hm {

class Image;
class Sprite;
class Template;
class Text;
class Toggle;
class VNAchievementScript;

// One icon.
class VNAchievementsValues : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init(int32_t id, std::shared_ptr<Sprite> sprite, VNAchievementScript& controller, bool _isLocked);
  // Marks it as the chosen one and has the panel show it.
  void Open();

 private:
  Ref<Image> m_Image;
  std::shared_ptr<Sprite> m_LockedSprite;
  Ref<Toggle> m_ButtonComponent;
  Ref<VNAchievementScript> m_AchievementController;
  int32_t m_AchievementID = 0;
  bool m_isLocked = true;
};

class VNAchievementScript : public Component {
 public:
  void Describe(Fields& fields) override;

  // Builds the icons, once.
  void Init();
  void RefreshIcons();

  void OpenAchievement(int32_t achievementIndex);
  void OpenLockedAchievement(int32_t achievementIndex);

 private:
  void OnEnable() override;
  void LoadAchievements();

  Ref<Object> m_AchievementsPanel;
  std::shared_ptr<Template> m_AchievementButton;
  Ref<Text> m_AchievementName, m_AchievementDesc;
  Ref<Image> m_AchievementIcon;
  std::shared_ptr<Sprite> m_LockedAchievementIcon;

  std::vector<Ref<VNAchievementsValues>> achievementsIcons;
  int32_t m_CurrentAchievementIndex = -1;
  bool m_initialized = false;
};

}  // namespace hm
