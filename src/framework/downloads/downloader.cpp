/*
 * Downloads files over HTTP, with LZMA unpacking on request, singly or as a queue. Downloader
 * sends one request, waits for it under the transfer rules, finishes the file on a worker where
 * needed and then tells its listener. MultiDownloader makes itself the listener of each downloader
 * it runs, counts the outcomes and forwards them, either one download after another or in batches
 * that run together.
 */
#include "framework/downloads/downloader.h"

#include <fstream>

#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/workers.h"
#include "framework/crypto/encodings.h"
#include "framework/net/transfer_watch.h"
#include "framework/services/d.h"
#include "framework/services/runtime.h"
#include "framework/tasks/composites.h"

namespace hm::inline KorvBase {
namespace {

// Past its first half minute, which may go to finding the server and starting up, a download that averages
// less than a slow modem's 4 KiB a second would take two hours for our largest package, 30 MB; what comes
// that slowly is a server that only pretends to send.
constexpr TransferRules kRules{.stallSeconds = 20, .graceSeconds = 30, .lowestBytesPerSecond = 4096};
// Caps the unpacked size at 2 GiB, since a small LZMA file can expand enormously.
constexpr uint64_t kLargestLzmaOutput = uint64_t{2} << 30;

void UnpackLzma(const std::string& packedPath, const std::string& path) {
  std::ifstream packed(packedPath, std::ios::binary);
  // The name goes away at once, so neither success nor failure leaves the packed file behind.
  // Reading goes on through the open stream, which relies on the POSIX rule that a removed file
  // lives until it is closed.
  RemoveFile(packedPath);
  FileWriter target(path);
  if (!LzmaDecompress(packed, kLargestLzmaOutput, [&](std::string_view piece) { target.Write(piece); })) {
    throw FileError(packedPath + ": not LZMA data, or too large");
  }
  // Reached only when the whole stream was good, so a partial file is not committed.
  target.Commit();
}

}  // namespace

Downloader::Downloader(std::string url, std::string localPath, std::string localFileName, int32_t tag,
                       IDownloader* d)
    : m_url(std::move(url)),
      m_localPath(std::move(localPath)),
      m_fileName(std::move(localFileName)),
      m_tag(tag),
      m_delegate(d) {}

std::string Downloader::GetCompletePath() const {
  // A slash goes in only where it is missing: "data" and "data/" both give "data/a.zip" for
  // "a.zip", and an empty folder leaves the bare name.
  return m_localPath + (m_localPath.empty() || m_localPath.ends_with('/') ? "" : "/") + m_fileName;
}

float Downloader::GetProgress() const {
  // The transfer is held weakly. Once it has been released, the answer falls back to m_succeeded,
  // as 1 or 0.
  const auto transfer = m_transfer.lock();
  return transfer ? transfer->Progress() : static_cast<float>(m_succeeded);
}

TaskPtr Downloader::StartDownload(bool decompress) {
  // `decompress` counts only on the call that creates the task; later calls answer that same task
  // until Invalidate clears it.
  if (!m_task) m_task = Task::Create(Download(decompress));
  return m_task;
}

void Downloader::Invalidate() {
  if (m_task) std::exchange(m_task, nullptr)->Kill();
}

Routine Downloader::Download(bool decompress) {
  const std::string path = GetCompletePath();
  // With unpacking, the reply goes to a neighbouring name, "a.bin.lzma" for "a.bin", so the final
  // path is not given packed data.
  const std::string received = decompress ? path + ".lzma" : path;
  const std::shared_ptr<HttpTransfer> transfer =
      Runtime::GetEngine().http().Send({.url = m_url,
                                        .saveTo = received,
                                        .largestFile = m_limits.largestSize,
                                        .keepFree = m_limits.freeDiskMargin});
  m_transfer = transfer;
  std::string cutOff;
  co_await UntilDoneOrCutOff(transfer, kRules, &cutOff);

  m_succeeded = transfer->IsDone() && transfer->Error().empty();
  // A transfer that is not done here was cut off, so the reason comes from cutOff and not from the
  // transfer.
  m_failure = transfer->IsDone() ? transfer->Error() : cutOff;
  m_isDiskFull = transfer->IsDiskFull();
  const bool isEmpty = transfer->BytesReceived() == 0;
  if (m_succeeded && (isEmpty || decompress)) {
    // The file of a reply without a body would later pass for a finished download.
    const auto isDiskFull = std::make_shared<std::atomic<bool>>(false);
    // Removing and unpacking happen on a worker so that frames go on meanwhile. The lambda holds
    // copies and the shared flag, not this object, so it can finish even if this routine is
    // killed.
    const Job job = Runtime::GetWorkers().Run([=] {
      if (isEmpty) return RemoveFile(received);
      try {
        UnpackLzma(received, path);
      } catch (const FileError& error) {
        *isDiskFull = error.IsDiskFull();
        // Thrown on so that job.Error() is set; the flag separately carries whether the disk was
        // full.
        throw;
      }
    });
    while (!job.IsDone()) co_await NextFrame();
    // An empty reply counts as a failure even when its file was removed without trouble.
    m_succeeded = !isEmpty && job.Error().empty();
    m_failure = isEmpty ? "the reply has no body" : job.Error();
    m_isDiskFull = *isDiskFull;
  }
  if (!cutOff.empty()) {
    D::Warn(fmt::format("Download of {} cut off: {}", m_fileName, cutOff), true);
  } else if (!m_succeeded) {
    D::Warn(fmt::format("Download of {} failed: {}", m_fileName, m_failure), true);
  }
  if (!m_delegate) co_return;
  // The outcome members are settled before this call, so a listener that queries the downloader
  // sees the result of this run.
  m_succeeded ? m_delegate->DownloadSuccess(*this, *transfer, path)
              : m_delegate->DownloadFailed(*this, *transfer);
}

MultiDownloader::~MultiDownloader() {
  // Whoever made a downloader may keep it for longer.
  for (const JobPtr& downloader : m_taskQueue) downloader->Invalidate();
  // In a parallel batch each RunOne is a task of its own that uses this object, so it has to be
  // killed before the queue goes.
  for (const TaskPtr& task : m_batch) task->Kill();
}

void MultiDownloader::SetParallelTask(int32_t parallel_load, Component* host) {
  m_parallelLoad = parallel_load;
  m_host = host;
}

Routine MultiDownloader::RunNext(bool decompress) {
  // Clamped to what is left: a parallel load of 4 with 10 files gives batches of 4, 4 and 2. A
  // load of zero or less gives a count of 1 and takes the sequential branch. The queue must not be
  // empty, or the upper bound would fall below the lower one.
  const auto count = std::clamp<ptrdiff_t>(m_parallelLoad, 1, std::ssize(m_taskQueue));
  if (m_parallelLoad <= 0) {
    m_currentTask = m_taskQueue.front();
    co_await RunOne(m_currentTask, decompress);
    m_currentTask = nullptr;
  } else {
    const auto batch = std::make_shared<ParallelTasks>(m_host.Get());
    for (ptrdiff_t i = 0; i < count; ++i) {
      batch->addTask(
          m_batch.emplace_back(Task::Create(m_host.Get(), RunOne(m_taskQueue[i], decompress), false)));
    }
    batch->Start();
    co_await batch->UntilDone();
    m_batch.clear();
  }
  // Erased only after the downloads have ended, so while they run the queue still lists them for
  // the destructor to invalidate.
  m_taskQueue.erase(m_taskQueue.begin(), m_taskQueue.begin() + count);
}

Routine MultiDownloader::RunOne(JobPtr downloader, bool decompress) {
  D::Log("Starting DL");
  // Drops an earlier run, whose task StartDownload would otherwise answer instead of downloading
  // again.
  downloader->Invalidate();
  downloader->SetDelegate(this);
  co_await downloader->StartDownload(decompress)->UntilDone();
  // The downloader may be kept beyond the life of this queue, so it must not go on pointing here.
  downloader->SetDelegate(nullptr);
  if (m_delegate) m_delegate->DownloadProgress(CompletedCount(), GetFailedCount(), TotalTask());
}

void MultiDownloader::ReportAllComplete() {
  if (m_delegate) m_delegate->AllDownloadComplete(GetFailedCount());
}

void MultiDownloader::DownloadSuccess(Downloader& downloader, const HttpTransfer& transfer,
                                      const std::string& path) {
  // Counted before the listener is told, so that it finds this file included if it asks the queue
  // for its counts.
  CountAsCompleted();
  if (m_delegate) m_delegate->SingleDownloadSuccess(downloader, transfer, path);
  D::Log("Downloading Success for file = " + downloader.GetFileName() + " At Path = " + path);
}

void MultiDownloader::DownloadFailed(Downloader& downloader, const HttpTransfer& transfer) {
  CountAsFailed(downloader);
  if (m_delegate) m_delegate->SingleDownloadFailed(downloader, transfer);
  D::Log("Downloading Failed for file = " + downloader.GetFileName());
}

}  // namespace hm::inline KorvBase
