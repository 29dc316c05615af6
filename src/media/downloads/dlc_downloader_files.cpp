// The way of one package from its link to its place: DLCs/ holds the zip, DLCTemp/ the unpacked file,
// GameDLC/ the installed one. Hashing, moving and deleting are a worker's, because each is slow for a large
// file. However an installation ends, DLCTemp/ is emptied before the next step, since an archive may hold
// more than its package.
#include <filesystem>

#include "engine/io/files.h"
#include "framework/crypto/digest.h"
#include "framework/crypto/encodings.h"
#include "framework/services/d.h"
#include "framework/services/local_path.h"
#include "framework/services/runtime.h"
#include "media/downloads/dlc_downloader.h"
#include "state/game_utility.h"

namespace hm {
namespace {

constexpr float kLinkTransitionSeconds = 0.5f;

std::string DownloadDirectory() { return LocalPath::PersistentDataPath() + "/DLCs"; }
std::string TempDirectory() { return LocalPath::PersistentDataPath() + "/DLCTemp"; }
std::string ZipPath(const DLCItem& item) { return DownloadDirectory() + "/" + item.name; }
std::string UnpackedPath(const DLCItem& item) { return TempDirectory() + "/" + item.RelativePath(); }

// Looks at the job once a frame, so a long job does not hold up the game. A job that is already
// done costs no frame.
Routine UntilDone(Job job) {
  while (!job.IsDone()) co_await NextFrame();
}

Routine Delete(std::string path) {
  return UntilDone(Runtime::GetWorkers().Run([path = std::move(path)] { RemoveFile(path); }));
}

// A folder that does not exist counts as emptied. Other errors are only logged, and the run goes
// on.
Routine ClearTemp() {
  return UntilDone(Runtime::GetWorkers().Run([] {
    std::error_code error;
    std::filesystem::remove_all(TempDirectory(), error);
    if (error) D::Warn(fmt::format("{} could not be emptied: {}", TempDirectory(), error.message()), true);
  }));
}

}  // namespace

// Fills the bar over half a second before the transfer starts: after 0.1 seconds the progress is
// 0.1 / 0.5 = 0.2. The state is still RETRIEVE_DL_LINK meanwhile.
Routine DLCDownloader::LinkTransition() {
  for (float seconds = 0; seconds < kLinkTransitionSeconds; seconds += DeltaTime()) {
    m_loaderProgress = seconds / kLinkTransitionSeconds;
    co_await NextFrame();
  }
  StartDLOfFile();
}

void DLCDownloader::StartDLOfFile() {
  const DLCItem& item = CurrentItem();
  // A zip may remain from a run that ended before its installation. It takes the same way as a
  // finished download, so its checksum decides whether it is used or deleted and fetched again.
  if (FileExists(ZipPath(item))) {
    D::Log(ZipPath(item) + " already exists, proceeding to verification");
    return AllDownloadComplete(0);
  }
  D::Log("File does not yet exist DLing");
  m_dlcState = DLCStates::DOWNLOADING;
  m_loaderProgress = 0;
  const auto downloader = std::make_shared<Downloader>(item.downloadlink, DownloadDirectory(), item.name, 1);
  downloader->SetLimits(m_downloadLimits);
  // The queue holds just this package, so the end of the queue is the end of its download. The
  // next package replaces the whole downloader.
  m_downloader.emplace(std::deque{downloader}, static_cast<IMultiDownloader*>(this));
  m_downloader->StartDownloading(false);
}

void DLCDownloader::SingleDownloadSuccess(Downloader&, const HttpTransfer&, const std::string& path) {
  D::Log("Download of " + path + " done");
}

// The downloader has logged why.
void DLCDownloader::SingleDownloadFailed(Downloader& downloader, const HttpTransfer&) {
  downloader.IsDiskFull() ? ShowDiskFullNotice() : ShowRetryNotice();
}

void DLCDownloader::DownloadProgress(int32_t completedCount, int32_t, int32_t totalCount) {
  D::Log(fmt::format("Download progress {} total {}", completedCount, totalCount));
}

void DLCDownloader::AllDownloadComplete(int32_t failCount) {
  D::Log("DLC Downloading Complete");
  // SingleDownloadFailed shows the notice, so a failure only has to stop here; the player's button
  // starts the next try.
  if (failCount > 0) return D::Error("DL have failed.");
  StartTask(*this, ProcessDLedFile());
}

// Checks the zip before it is unpacked. With a limit of 3 and a count of zero, the first and
// second failed checks ask for a new link, and the third shows the retry notice.
Routine DLCDownloader::ProcessDLedFile() {
  const std::string zip = ZipPath(CurrentItem());
  D::Log(fmt::format("Checking sum of {}", m_fileIndex));
  D::Log("ChkSum " + zip);
  bool isValid = false;
  co_await CheckSumFile(zip, CurrentItem().zipChecksum, &isValid);
  if (isValid) {
    // The check of the unpacked file uses the same counter and must start from zero.
    m_currDLRetry = 0;
    co_return StartDecompressFile();
  }
  // The bad zip has to be gone before the next try, or StartDLOfFile would find it and check it
  // again instead of downloading.
  co_await Delete(zip);
  if (++m_currDLRetry >= m_maxDLRetry) co_return ShowRetryNotice();
  D::Log("Retrying DL of file");
  RetrieveDLLink();
}

void DLCDownloader::StartDecompressFile() {
  const DLCItem& item = CurrentItem();
  m_dlcState = DLCStates::DECOMPRESSING;
  m_loaderProgress = 0;
  m_decompressor.emplace(std::deque{std::make_shared<Decompresser>(DownloadDirectory(), item.name,
                                                                   TempDirectory() + "/" + item.extractPath)},
                         static_cast<IMultiDecompresser*>(this));
  m_decompressor->StartDownloading();
}

void DLCDownloader::SingleDecompressSuccess(Decompresser&, const std::string& path) {
  D::Log("Decompress of " + path + " done");
}

void DLCDownloader::SingleDecompressFailed(Decompresser& decompresser, const std::string& e) {
  D::Log(decompresser.GetFileName() + ": " + e, true);
  // The disk state is read now and passed by value, so the routine does not need the decompresser
  // after its first wait.
  StartTask(*this, FailInstall(decompresser.IsDiskFull()));
}

void DLCDownloader::DecompressProgress(int32_t completedCount, int32_t, int32_t totalCount) {
  D::Log(fmt::format("Decompress progress {} total {}", completedCount, totalCount));
}

void DLCDownloader::AllDecompressComplete(int32_t failCount) {
  if (failCount == 0) StartTask(*this, ProcessUnpackedFile());
}

// Checks the unpacked file against its own checksum. A failure unpacks the same zip again without
// a download: with a limit of 3, failures one to three unpack again and the fourth gives up.
Routine DLCDownloader::ProcessUnpackedFile() {
  bool isValid = false;
  co_await CheckSumFile(UnpackedPath(CurrentItem()), CurrentItem().fileChecksum, &isValid);
  if (isValid) {
    m_currDLRetry = 0;
    co_await Install();
  } else if (++m_currDLRetry > m_maxDLRetry) {
    co_await FailInstall();
  } else {
    StartDecompressFile();
  }
}

// The zip is left in place, so the run behind the notice's button can check and unpack it without
// downloading it again.
Routine DLCDownloader::FailInstall(bool isDiskFull) {
  co_await ClearTemp();
  isDiskFull ? ShowDiskFullNotice() : ShowRetryNotice();
}

// The path and hash are taken by value because the routine outlives the call's temporaries. The
// result goes through a pointer, so the caller must keep its flag alive until the wait ends, as
// both callers do with a local in their own frame.
Routine DLCDownloader::CheckSumFile(std::string path, std::string validHash, bool* isValid) {
  m_dlcState = DLCStates::VALIDATING;
  m_loaderProgress = 1;
  // Shared with the worker, which may still write the hash after this routine has been destroyed
  // with the popup.
  const auto hash = std::make_shared<std::string>();
  // A file that cannot be hashed gives an empty text. The comparison is exact, so the manifest's
  // checksum has to be in upper case as well.
  co_await UntilDone(Runtime::GetWorkers().Run([hash, path, stop = m_stopHashing.get_token()] {
    *hash = UpperHex(Sha1OfFile(path, stop).value_or(""));
  }));
  *isValid = *hash == validHash;
  D::Log(*hash);
  if (*isValid) co_return D::Log(path + " has valid checksum");
  // From here on the code only words the log entry. The error code keeps a missing file from
  // throwing.
  std::error_code unknown;
  const auto type = std::filesystem::status(path, unknown).type();
  const std::string why =
      type == std::filesystem::file_type::not_found ? "there is no such file"
      : type == std::filesystem::file_type::directory
          ? "it is a folder, not a file"
          : fmt::format("its SHA-1 is \"{}\", not the manifest's \"{}\"", *hash, validHash);
  D::Warn(fmt::format("{} has invalid checksum: {}", path, why), true);
}

// The rename replaces an older package in one step, and the zip stays until that has worked.
Routine DLCDownloader::Install() {
  // A copy, so that the item does not depend on the list across the waits below.
  const DLCItem item = CurrentItem();
  m_dlcState = DLCStates::DELETING;
  D::Log("moving fille from temp path: " + UnpackedPath(item) + " to install path: " + item.InstallPath());
  const Job move =
      Runtime::GetWorkers().Run([from = UnpackedPath(item), to = item.InstallPath()] { MoveFile(from, to); });
  co_await UntilDone(move);
  if (!move.Error().empty()) {
    D::Log(move.Error(), true);
    co_await FailInstall();
    co_return;
  }
  // Recorded only once the file is in place. After a failed move the package still counts as
  // missing or as its old version, and the next manifest lists it again.
  GameUtility::GetGameData().DlcVersionsData.AddDLCPackage(item);
  co_await ClearTemp();
  D::Log("Deleting " + ZipPath(item));
  co_await Delete(ZipPath(item));

  // With two packages the index goes from 0 to 1 and the next link is requested; then it reaches 2
  // and the run is done.
  if (++m_fileIndex < TotalFiles()) co_return RetrieveDLLink();
  D::Log("Downloading and decompression of DLC done");
  // Set before closing, because the panel reads the state once more before it fades.
  m_dlcState = DLCStates::DONE;
  HandleClose();
}

}  // namespace hm
