// The record shared by every save slot and kept across new games: unlocks, lines read, game-wide story
// variables, slot labels, the account and the installed content. GameStateManager owns it and writes it to
// three files.
#pragma once

#include "engine/core/signal.h"
#include "framework/net/server_records.h"
#include "framework/services/game_constants.h"
#include "state/records/dlc_versions_data.h"
#include "state/records/record_values.h"

namespace hm {

enum class BUILD_TYPE_ENUM : int32_t {
  NONE = 0,
  DEMO = 1,
  STEAM = 2,
  DRM_FREE = 4,
  MOBILE = 8,
  EXCLUSIVE = 16,
  AMAZON = 32,
};

class GameData {
 public:
  static constexpr const auto& SAVE_DATA_VERSION = GameConstants::SAVE_DATA_VERSION;
  static constexpr const auto& PLAYER_PREFS_VERSION = GameConstants::PLAYER_PREFS_VERSION;
  static constexpr const auto& GAME_VERSION = GameConstants::GAME_VERSION;
  static constexpr BUILD_TYPE_ENUM BUILD_TYPE = BUILD_TYPE_ENUM::MOBILE;
  static inline bool isCensored = false;

  static bool isBuildType(BUILD_TYPE_ENUM type);
  // "2.4.0_MOBILE": what every save file says of the build that wrote it.
  static std::string CurrentSaveVersion();
  // False when either lacks three numbers.
  static bool isVersionHigher(std::string_view version, std::string_view version2);

  static bool isLowQualityTexture();
  static void setLowQualityTexture(bool low);
  // Whether a package of this name is wanted in the chosen picture quality.
  static bool DLCNeedsBundleVariant(std::string_view bundleName);

  // Raised with the id at every claim, after it was recorded. The achievement rules and the platform listen.
  static Signal<const std::string&>& OnAchivementClaimed();

  void setAchivementClaimed(std::string_view id);
  bool isAchivementUnlocked(std::string_view id) const { return m_achivementsData.Contains(id); }
  void setGalleryUnlocked(std::string_view id) { Unlock(m_galleryData, id); }
  bool isGalleryUnlocked(std::string_view id) const { return m_galleryData.Contains(id); }
  void setEndingUnlocked(std::string_view id) { Unlock(m_endingData, id); }
  bool isEndingUnlocked(std::string_view id) const { return m_endingData.Contains(id); }
  bool isAnyEndingUnlocked() const { return !m_endingData.empty(); }
  void SetGimmickEncountered(std::string_view id) { Unlock(m_gimmicksData, id); }
  bool isGimmickEncountered(std::string_view id) const { return m_gimmicksData.Contains(id); }
  const UnlockSet& GetGimmicksDict() const { return m_gimmicksData; }

  // The setter takes a minigame's id, "4QTE", and adds the stored difficulty; the test takes "4QTE-1".
  void setQTECompleted(std::string_view id);
  bool isQTECompleted(std::string_view key) const { return m_qteData.Contains(key); }

  void setBranchTreeIconUnlocked(std::string_view chapter, std::string_view id);
  bool isBranchTreeIconUnlocked(std::string_view chapter, std::string_view id) const;
  void setTextAsRead(std::string_view stage, std::string_view id);
  bool isTextAlreadyRead(std::string_view stage, std::string_view id) const;

  int32_t getGameVNVariable(std::string_view key) const { return m_variables.ValueOrDefault(key); }
  void setGameVNVariable(std::string_view key, int32_t value);
  const StoryVariables& GameVNVariables() const { return m_variables; }

  // A slot's label; empty for a slot that was never saved.
  std::string getSaveData(int32_t slot) const { return m_saveData.ValueOrDefault(std::to_string(slot)); }
  void setSaveData(int32_t slot, std::string label);

  // The account, in the form that the server gave it; empty before the registration. Never logged or shown.
  const RegisterResponse& Account() const { return m_account; }
  void ProcessRegisterResponse(const RegisterResponse& response);
  void ProcessSessionResponse(const SessionResponse& response);

  // Whether a change of picture quality or a migration has left content to fetch.
  bool isNewResourcePendingDownload() const { return m_isNewResourcePendingDownload; }
  void SetNewResourcePendingDownload();
  void DoneDownloadingResources();

  // The dictionaries of the three files. A value of the wrong type raises InvalidCastError.
  Json ToDict() const;
  Json ToDictSaves() const;
  Json ToDictRead() const;
  void FromDictGameData(const DictionaryExtended& info);
  void FromDictSaves(const DictionaryExtended& info);
  void FromDictReadData(const DictionaryExtended& info);

  // These two only read, on any thread: the game-wide file's part, and all three from the older single file.
  void ReadGameData(const DictionaryExtended& info);
  void FromDict(const DictionaryExtended& info);
  // What FromDictGameData does after reading, for the one record that is going to be played with: this
  // device's newer refresh token, then the migration, which may delete installed content.
  void Adopt();

  void RunDefaultStateScript() { *this = {}; }

  DLCVersionsData DlcVersionsData;

  // Set by the setters; each is cleared when its file is written.
  bool IsDirty = false;
  bool AreSavesDirty = false;
  bool AreReadsDirty = false;

 private:
  void Unlock(UnlockSet& set, std::string_view id);
  void StoreRefreshToken(const std::string& token);
  void ResolveDifferenceInBuildversion(std::string_view saveVersion);

  UnlockSet m_gimmicksData, m_achivementsData, m_galleryData, m_endingData, m_qteData;
  UnlockSets m_branchingTreeData, m_readTextData;
  StoryVariables m_variables;
  TextMap<std::string> m_saveData;
  RegisterResponse m_account;
  bool m_isNewResourcePendingDownload = false;
  std::string m_saveVersion, m_writerUuid;  // As read from the file.
};

}  // namespace hm
