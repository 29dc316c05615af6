/*
 * Builds one icon for each achievement record and shows the details of the icon that is opened. An
 * icon passes its index to the panel, by one of two routes depending on whether it is locked. That
 * index is the record's position in the list, and it also selects the picture, the name and the
 * description; the record's own id serves only to ask whether it is unlocked. The panel keeps the
 * index on show, or -1 for none.
 */
#include "extras/menu/vn_achievement_script.h"

#include "engine/scene/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "extras/instantiate.h"
#include "framework/assets/asset_service.h"
#include "framework/services/d.h"
#include "state/game_utility.h"
#include "story/achievement_manager.h"

namespace hm {
namespace {

// The picture is found by position: 3 gives "AchievementsImage/3".
std::shared_ptr<Sprite> PictureOf(int32_t achievement) {
  return Service::Get<AssetService>().GetSharedAsset(fmt::format("AchievementsImage/{}", achievement));
}

}  // namespace

HM_COMPONENT(VNAchievementsValues);
HM_COMPONENT(VNAchievementScript);

void VNAchievementsValues::Describe(Fields& fields) {
  fields.Required("m_Image", m_Image);
  fields.Required("m_LockedSprite", m_LockedSprite);
  fields.Required("m_ButtonComponent", m_ButtonComponent);
  fields.Handler("Open", this, &VNAchievementsValues::Open);
}

// The lock state is fixed here, so an achievement unlocked later shows as such only after
// RefreshIcons has built new icons.
void VNAchievementsValues::Init(int32_t id, std::shared_ptr<Sprite> sprite, VNAchievementScript& controller,
                                bool _isLocked) {
  m_AchievementID = id;
  m_AchievementController = controller;
  m_isLocked = _isLocked;
  m_Image->SetSprite(m_isLocked ? m_LockedSprite : std::move(sprite));
}

void VNAchievementsValues::Open() {
  // Open is also called from code, for the first icon and when the panel is enabled again, so the
  // toggle cannot be relied on to be on already.
  m_ButtonComponent->SetOnSilently(true);
  if (m_isLocked) {
    m_AchievementController->OpenLockedAchievement(m_AchievementID);
  } else {
    m_AchievementController->OpenAchievement(m_AchievementID);
  }
}

void VNAchievementScript::Describe(Fields& fields) {
  fields.Required("m_AchievementsPanel", m_AchievementsPanel);
  fields.Required("m_AchievementButton", m_AchievementButton);
  fields.Required("m_AchievementName", m_AchievementName);
  fields.Required("m_AchievementDesc", m_AchievementDesc);
  fields.Required("m_AchievementIcon", m_AchievementIcon);
  fields.Required("m_LockedAchievementIcon", m_LockedAchievementIcon);
}

void VNAchievementScript::Init() {
  if (!std::exchange(m_initialized, true)) LoadAchievements();
}

// The index goes back to -1 so that opening the first icon is not taken for a repeat and skipped.
// The list must be empty before loading, because its size numbers the new icons: with 20 old
// entries left in, the first new icon would be number 20.
void VNAchievementScript::RefreshIcons() {
  m_CurrentAchievementIndex = -1;
  RemoveChildren(*m_AchievementsPanel);
  achievementsIcons.clear();
  LoadAchievements();
}

// The language may have changed while the panel was hidden.
void VNAchievementScript::OnEnable() {
  // Setting the index to -1 first gets the reopened icon past the repeat check in OpenAchievement,
  // so its texts are fetched again. On the first enabling nothing is on show and this does
  // nothing.
  if (const int32_t shown = std::exchange(m_CurrentAchievementIndex, -1); shown >= 0) {
    achievementsIcons.at(shown)->Open();
  }
}

void VNAchievementScript::LoadAchievements() {
  for (const VNAchievements& record : GameUtility::GetAchivementsData().achievements) {
    const auto position = static_cast<int32_t>(achievementsIcons.size());
    const bool locked = !GameUtility::GetGameData().isAchivementUnlocked(record.id);
    auto& icon = Instantiate<VNAchievementsValues>(*m_AchievementButton, *m_AchievementsPanel);
    icon.Owner().SetName(fmt::format("Achievement{}", position));
    icon.Init(position, locked ? nullptr : PictureOf(position), *this, locked);
    achievementsIcons.emplace_back(icon);
  }
  if (!achievementsIcons.empty()) achievementsIcons.front()->Open();
}

void VNAchievementScript::OpenAchievement(int32_t achievementIndex) {
  // Stores the new index and compares the old one in a single step; opening the achievement
  // already on show changes nothing.
  if (std::exchange(m_CurrentAchievementIndex, achievementIndex) == achievementIndex) return;
  D::Log("Check Achievement");
  m_AchievementName->SetText(AchievementManager::GetAchievementName(achievementIndex));
  m_AchievementDesc->SetText(AchievementManager::GetAchievementDesc(achievementIndex));
  m_AchievementIcon->SetSprite(PictureOf(achievementIndex));
}

void VNAchievementScript::OpenLockedAchievement(int32_t achievementIndex) {
  m_CurrentAchievementIndex = achievementIndex;
  m_AchievementName->SetText("???");
  m_AchievementDesc->SetText("");
  m_AchievementIcon->SetSprite(m_LockedAchievementIcon);
}

}  // namespace hm
