/*
 * Changes the game-wide record and brings a loaded one into line with this device and game
 * version. Unlocks, variables and slot labels only raise dirty flags, while token and download
 * changes ask GameStateManager to persist them. Adopt relies on the writer's id and save version,
 * so the record's fields must be filled before it runs.
 */
#include "state/records/game_data.h"

#include <array>

#include <fmt/core.h>

#include "engine/io/preferences.h"
#include "engine/platform/platform.h"
#include "framework/assets/texture_quality.h"
#include "framework/crypto/encryption_extensions.h"
#include "framework/services/runtime.h"
#include "framework/utilities/enums.h"
#include "state/game_utility.h"

namespace hm {
namespace {

constexpr char kRefreshTokenPreference[] = "rtok";

// Needs three integer parts and ignores further ones: "1.10.3" gives 1, 10, 3, while "2.0" gives
// nothing.
std::optional<std::array<int32_t, 3>> ParseVersion(std::string_view text) {
  const std::vector<std::string> parts = Split(text, '.');
  std::array<int32_t, 3> numbers;
  for (size_t i = 0; i < numbers.size(); ++i) {
    const std::optional<int32_t> number = i < parts.size() ? ParseInt(parts[i]) : std::nullopt;
    if (!number) return std::nullopt;
    numbers[i] = *number;
  }
  return numbers;
}

bool Contains(const UnlockSets& sets, std::string_view group, std::string_view id) {
  // Find leaves the sets as they are, so asking about an unknown group does not create it, unlike
  // the [] used when unlocking. The id's presence decides, not its stored value.
  const UnlockSet* set = sets.Find(group);
  return set && set->Contains(id);
}

}  // namespace

bool GameData::isBuildType(BUILD_TYPE_ENUM type) { return FlagsHelper::IsSet(BUILD_TYPE, type); }

std::string GameData::CurrentSaveVersion() {
  // The suffix below is fixed text, so a build of another type must fail to compile until it is
  // changed.
  static_assert(BUILD_TYPE == BUILD_TYPE_ENUM::MOBILE);
  return std::string(GAME_VERSION) + "_MOBILE";
}

bool GameData::isVersionHigher(std::string_view version, std::string_view version2) {
  const auto first = ParseVersion(version), second = ParseVersion(version2);
  // Parts compare as numbers from the left, so 1.10.0 is higher than 1.9.5. If either version
  // cannot be parsed the answer is false, whichever way round they are given.
  return first && second && *first > *second;
}

bool GameData::isLowQualityTexture() { return IsLowQualityTexture(); }
void GameData::setLowQualityTexture(bool low) { SetLowQualityTexture(low); }

bool GameData::DLCNeedsBundleVariant(std::string_view bundleName) {
  const std::vector<std::string> parts = Split(bundleName, '.');
  // The second dotted part names the quality: "pack.sd" is needed only with low-quality textures.
  // A name without a second part is needed at both qualities.
  return parts.size() < 2 || parts[1] == (isLowQualityTexture() ? "sd" : "hd");
}

Signal<const std::string&>& GameData::OnAchivementClaimed() {
  // A type of its own gives this signal a separate Static instantiation from other signals with
  // the same argument.
  struct Claims : Signal<const std::string&> {};
  return Runtime::Static<Claims>();
}

void GameData::Unlock(UnlockSet& set, std::string_view id) {
  set[id] = true;
  IsDirty = true;
}

void GameData::setAchivementClaimed(std::string_view id) {
  Unlock(m_achivementsData, id);
  // Raised after the unlock, so listeners already find the claim in the record. Claiming the same
  // id again raises it again.
  OnAchivementClaimed()(std::string(id));
}

void GameData::setQTECompleted(std::string_view id) {
  const int32_t difficulty = Runtime::GetPreferences().GetInt(PrefKey("QuickTimeDifficulty"));
  // The difficulty is part of the key: "q1" completed at difficulty 2 is stored as "q1-2" and says
  // nothing about other difficulties.
  Unlock(m_qteData, fmt::format("{}-{}", id, difficulty));
}

void GameData::setBranchTreeIconUnlocked(std::string_view chapter, std::string_view id) {
  Unlock(m_branchingTreeData[chapter], id);
}

bool GameData::isBranchTreeIconUnlocked(std::string_view chapter, std::string_view id) const {
  return Contains(m_branchingTreeData, chapter, id);
}

void GameData::setTextAsRead(std::string_view stage, std::string_view id) {
  Unlock(m_readTextData[stage], id);
  AreReadsDirty = true;
}

bool GameData::isTextAlreadyRead(std::string_view stage, std::string_view id) const {
  return Contains(m_readTextData, stage, id);
}

void GameData::setGameVNVariable(std::string_view key, int32_t value) {
  m_variables[key] = value;
  IsDirty = true;
}

void GameData::setSaveData(int32_t slot, std::string label) {
  m_saveData[std::to_string(slot)] = std::move(label);
  IsDirty = AreSavesDirty = true;
}

void GameData::ProcessRegisterResponse(const RegisterResponse& response) {
  m_account = response;
  StoreRefreshToken(response.refresh_token);
}

void GameData::ProcessSessionResponse(const SessionResponse& response) {
  StoreRefreshToken(response.refresh_token);
}

// The preference is saved at once: a server that rotates the token would refuse the file's older one.
void GameData::StoreRefreshToken(const std::string& token) {
  m_account.refresh_token = token;
  Runtime::GetPreferences().SetString(kRefreshTokenPreference, EncryptionExtensions::Encrypt(token));
  Runtime::GetPreferences().Save();
  GameUtility::GetGameStateManager().PersistGameData();
}

void GameData::SetNewResourcePendingDownload() {
  m_isNewResourcePendingDownload = true;
  GameUtility::GetGameStateManager().PersistGameData();
}

void GameData::DoneDownloadingResources() {
  // The exchange clears the mark and tells whether it was set, so repeated calls request no
  // further write.
  if (std::exchange(m_isNewResourcePendingDownload, false))
    GameUtility::GetGameStateManager().PersistGameData();
}

void GameData::Adopt() {
  // The preference belongs to this device, so its token replaces the file's only when this device
  // wrote the record. A record from elsewhere keeps the token it came with.
  if (m_writerUuid == Runtime::GetPlatform().Device().uniqueId) {
    std::string token =
        EncryptionExtensions::Decrypt(Runtime::GetPreferences().GetString(kRefreshTokenPreference));
    // If decryption fails, the token read from the file stays.
    if (token != EncryptionExtensions::kFailure) m_account.refresh_token = std::move(token);
  }
  // The build suffix is cut off first, since "0_MOBILE" would not parse as a version's third part.
  ResolveDifferenceInBuildversion(Split(m_saveVersion, '_').front());
}

void GameData::ResolveDifferenceInBuildversion(std::string_view saveVersion) {
  // A save from 1.9.9 goes on to the reset below; one from 2.0.0, or with an unreadable version,
  // is left alone.
  if (!isVersionHigher("2.0.0", saveVersion)) return;
  DlcVersionsData.DeleteAllDLC();
  // This also requests the write that covers the package records just cleared, because
  // DeleteAllDLC requests none.
  SetNewResourcePendingDownload();
  setLowQualityTexture(false);
}

}  // namespace hm
