// Fetching files into a folder: one, and a queue of them. A file streams to a temporary name and appears only
// when whole. Listeners are called on the main thread and must outlive what they listen to.
#pragma once

#include "engine/io/http_client.h"
#include "framework/downloads/job_queue.h"
#include "framework/downloads/zip_archive.h"

namespace hm::inline KorvBase {

// What a download may take, checked as its bytes arrive: no more than an archive may unpack to, and never the
// free disk that unpacking keeps. The defaults are the game's; a test may set others.
struct DownloadLimits {
  uint64_t largestSize = UnzipLimits::kLargestSize;
  uint64_t freeDiskMargin = UnzipLimits::kFreeDiskMargin;
};

class Downloader;

class IDownloader {
 public:
  virtual void DownloadSuccess(Downloader& downloader, const HttpTransfer& transfer,
                               const std::string& path) = 0;
  virtual void DownloadFailed(Downloader& downloader, const HttpTransfer& transfer) = 0;

 protected:
  ~IDownloader() = default;
};

class IMultiDownloader {
 public:
  virtual void SingleDownloadSuccess(Downloader& downloader, const HttpTransfer& transfer,
                                     const std::string& path) = 0;
  virtual void SingleDownloadFailed(Downloader& downloader, const HttpTransfer& transfer) = 0;
  virtual void AllDownloadComplete(int32_t failCount) = 0;
  virtual void DownloadProgress(int32_t completedCount, int32_t failedCount, int32_t totalCount) = 0;

 protected:
  ~IMultiDownloader() = default;
};

class Downloader : public std::enable_shared_from_this<Downloader> {
 public:
  Downloader(std::string url, std::string localPath, std::string localFileName, int32_t tag,
             IDownloader* d = nullptr);
  ~Downloader() { Invalidate(); }

  void SetDelegate(IDownloader* d) { m_delegate = d; }
  void SetLimits(const DownloadLimits& limits) { m_limits = limits; }

  // With `decompress` the body is LZMA data. A second call starts nothing and answers the same task.
  TaskPtr StartDownload(bool decompress = false);
  void Invalidate();

  int32_t GetTag() const { return m_tag; }
  const std::string& GetFileName() const { return m_fileName; }
  const std::string& GetUrl() const { return m_url; }
  std::string GetCompletePath() const;
  float GetProgress() const;
  // Whether it failed for want of room on the disk, which the player can make.
  bool IsDiskFull() const { return m_isDiskFull; }

 private:
  Routine Download(bool decompress);

  std::string m_url, m_localPath, m_fileName;
  int32_t m_tag;
  IDownloader* m_delegate;
  DownloadLimits m_limits;
  std::string m_failure;  // Why the last download failed, for the log.
  bool m_isDiskFull = false;
  TaskPtr m_task;
  std::weak_ptr<const HttpTransfer> m_transfer;
  bool m_succeeded = false;
};

class MultiDownloader final : public JobQueue<Downloader>, private IDownloader {
 public:
  MultiDownloader(std::deque<JobPtr> p_tasks, IMultiDownloader* d)
      : JobQueue(std::move(p_tasks)), m_delegate(d) {}
  ~MultiDownloader() override;

  void SetDelegate(IMultiDownloader* d) { m_delegate = d; }
  // Fetches that many at a time, as one task of `host`, instead of one by one.
  void SetParallelTask(int32_t parallel_load, Component* host);

 private:
  Routine RunNext(bool decompress) override;
  Routine RunOne(JobPtr downloader, bool decompress);
  void ReportAllComplete() override;
  void DownloadSuccess(Downloader& downloader, const HttpTransfer& transfer,
                       const std::string& path) override;
  void DownloadFailed(Downloader& downloader, const HttpTransfer& transfer) override;

  IMultiDownloader* m_delegate;
  int32_t m_parallelLoad = 0;
  Ref<Component> m_host;
  std::vector<TaskPtr> m_batch;
};

}  // namespace hm::inline KorvBase
