// The component of the download popup. One run brings the installed content in line with the server's
// manifest: time, registration, session, manifest, and for each package its link, download, check, unpacking,
// check and installation. A step that fails ends in a notice whose button tries again; the run's end closes
// the popup.
#pragma once

#include "framework/downloads/decompresser.h"
#include "framework/downloads/downloader.h"
#include "framework/net/http_service.h"
#include "state/data/dlc_manifest.h"

namespace hm {

class DLCDownloader : public Component, private IMultiDownloader, private IMultiDecompresser {
 public:
  enum class DLCStates {
    NONE,
    TIME,
    REGISTER,
    SESSION,
    MANIFEST_DOWNLOADING,
    MANIFEST_VALIDATING,
    MANIFEST_PARSING,
    RETRIEVE_DL_LINK,
    DOWNLOADING,
    VALIDATING,
    DECOMPRESSING,
    DELETING,
    DONE,
  };

  // Values of `untilChapter`.
  static constexpr int32_t kManifestOnly = 0;
  static constexpr int32_t kEveryChapter = 11;

  // Raised when the popup has faded out.
  static KorvAction& OnClose();
  // Raised when a run has reloaded the content on screen, for screens that keep pictures of their own.
  static Signal<>& OnContentRefreshed();

  void Describe(Fields& fields) override;

  // Fetches the missing packages up to that chapter; with `update`, also those of another version.
  DLCDownloader& Init(int32_t untilChapter, bool update, bool refreshAssets);
  // What each download may take; the game's own unless a test sets others.
  DLCDownloader& SetDownloadLimits(const DownloadLimits& limits) {
    m_downloadLimits = limits;
    return *this;
  }
  void StartDLC();
  // Starts at the manifest, in a session that is already open.
  void StartDLCDownload();
  void retry();

  DLCStates State() const { return m_dlcState; }
  float Progress() const { return m_loaderProgress; }
  int32_t CurrentFileIndex() const { return m_fileIndex; }
  int32_t TotalFiles() const { return static_cast<int32_t>(m_dlcItems.size()); }
  std::string CurrentFileName() const { return m_fileIndex < TotalFiles() ? CurrentItem().name : ""; }

 private:
  using Step = void (DLCDownloader::*)();
  using ReplyHandler = void (DLCDownloader::*)(const HttpResponse&);

  void Update() override;
  void OnDestroy() override;

  // With the server.
  KorvAction ReplyTo(ReplyHandler handler);
  void ExpectSent(const HttpTaskPtr& request, Step whenOffline);
  void OnTime(const HttpResponse& reply);
  void Register();
  // For a stored registration that cannot be used; false when that was done in this run already.
  bool RegisterAfresh();
  void OnRegistered(const HttpResponse& reply);
  void InSession(Step next);
  void OnSession(const HttpResponse& reply);
  void OnManifest(const HttpResponse& reply);
  void ParseManifest(const DLCManifest& manifest);
  void RetrieveDLLink();
  void RequestLink();
  void OnLink(const HttpResponse& reply);

  // With the files of the current item.
  const DLCItem& CurrentItem() const { return m_dlcItems.at(m_fileIndex); }
  Routine LinkTransition();
  void StartDLOfFile();
  Routine ProcessDLedFile();
  void StartDecompressFile();
  Routine ProcessUnpackedFile();
  Routine CheckSumFile(std::string path, std::string validHash, bool* isValid);
  Routine Install();
  // Empties the unpacking folder, then shows the retry notice, or the one that asks for room.
  Routine FailInstall(bool isDiskFull = false);

  void SingleDownloadSuccess(Downloader&, const HttpTransfer&, const std::string& path) override;
  void SingleDownloadFailed(Downloader&, const HttpTransfer& transfer) override;
  void AllDownloadComplete(int32_t failCount) override;
  void DownloadProgress(int32_t completedCount, int32_t failedCount, int32_t totalCount) override;
  void SingleDecompressSuccess(Decompresser&, const std::string& path) override;
  void SingleDecompressFailed(Decompresser&, const std::string& e) override;
  void AllDecompressComplete(int32_t failCount) override;
  void DecompressProgress(int32_t completedCount, int32_t failedCount, int32_t totalCount) override;

  // With the player.
  void ShowNotice(std::string_view messageKey, std::string_view buttonKey, Step action);
  void ShowRetryNotice() { ShowNotice("unknownErrorMsg", "retryText", &DLCDownloader::StartDLC); }
  void ShowDiskFullNotice() { ShowNotice("noSpaceMsg", "retryText", &DLCDownloader::StartDLC); }
  void ShowFailedLinkNotice() { ShowNotice("unknownErrorMsg", "retryText", &DLCDownloader::RetrieveDLLink); }
  void HandleClose();
  Routine Close();
  void RefreshContent();

  int32_t m_maxDLRetry = 3;
  int32_t m_currDLRetry = 0;  // Failed checks since the last that passed.
  int32_t m_untilChapter = kManifestOnly;
  bool m_isUpdate = false;
  bool m_isRefresh = false;
  DownloadLimits m_downloadLimits;

  DLCStates m_dlcState = DLCStates::NONE;
  Step m_afterSession = nullptr;
  int64_t m_serverTime = 0;
  bool m_isRegisteringAfresh = false;
  std::vector<DLCItem> m_dlcItems;
  int32_t m_fileIndex = 0;
  float m_loaderProgress = 0;
  std::optional<MultiDownloader> m_downloader;
  std::optional<MultiDecompresser> m_decompressor;
  std::stop_source m_stopHashing;
};

}  // namespace hm
