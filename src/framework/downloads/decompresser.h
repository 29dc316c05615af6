// Unpacking zip archives on a worker thread: one, and a queue of them. Listeners are called on the main
// thread and must outlive what they listen to.
#pragma once

#include "engine/io/workers.h"
#include "framework/downloads/job_queue.h"
#include "framework/downloads/zip_archive.h"

namespace hm::inline KorvBase {

class Decompresser;

class IDecompresser {
 public:
  virtual void DecompressSuccess(Decompresser& decompresser, const std::string& path) = 0;
  virtual void DecompressFailed(Decompresser& decompresser, const std::string& e) = 0;

 protected:
  ~IDecompresser() = default;
};

class IMultiDecompresser {
 public:
  virtual void SingleDecompressSuccess(Decompresser& decompresser, const std::string& path) = 0;
  virtual void SingleDecompressFailed(Decompresser& decompresser, const std::string& e) = 0;
  virtual void AllDecompressComplete(int32_t failCount) = 0;
  virtual void DecompressProgress(int32_t completedCount, int32_t failedCount, int32_t totalCount) = 0;

 protected:
  ~IMultiDecompresser() = default;
};

class Decompresser : public std::enable_shared_from_this<Decompresser> {
 public:
  Decompresser(std::string filePath, std::string fileName, std::string outputPath,
               IDecompresser* d = nullptr);
  ~Decompresser() { Invalidate(); }

  void SetDelegate(IDecompresser* d) { m_delegate = d; }

  // The task ends after the listener was told. A second call starts nothing and answers the same task.
  TaskPtr StartDecompress();
  // Breaks the extraction off; the listener hears nothing.
  void Invalidate();

  // 0 for an archive without content.
  float GetProgress() const;
  const std::string& GetFileName() const { return m_fileName; }
  const std::string& GetFilePath() const { return m_filePath; }
  const std::string& GetOutputPath() const { return m_outputPath; }
  // Whether the last extraction failed for want of room on the disk, which the player can make.
  bool IsDiskFull() const { return m_extraction && m_extraction->result == UnzipResult::DiskFull; }

 private:
  // Shared with the worker.
  struct Extraction {
    std::atomic<uint64_t> bytesDone = 0;
    std::stop_source stop;
    UnzipResult result = UnzipResult::Unreadable;
  };

  std::string ArchivePath() const { return m_filePath + "/" + m_fileName; }
  Routine Extract(std::shared_ptr<Extraction> extraction);

  std::string m_filePath, m_fileName, m_outputPath;
  uint64_t m_totalFileSize;
  IDecompresser* m_delegate;
  TaskPtr m_task;
  std::shared_ptr<Extraction> m_extraction;
};

class MultiDecompresser final : public JobQueue<Decompresser>, private IDecompresser {
 public:
  MultiDecompresser(std::deque<JobPtr> p_tasks, IMultiDecompresser* d)
      : JobQueue(std::move(p_tasks)), m_delegate(d) {}
  ~MultiDecompresser() override;

  void SetDelegate(IMultiDecompresser* d) { m_delegate = d; }

 private:
  Routine RunNext(bool decompress) override;
  void ReportAllComplete() override;
  void DecompressSuccess(Decompresser& decompresser, const std::string& path) override;
  void DecompressFailed(Decompresser& decompresser, const std::string& e) override;

  IMultiDecompresser* m_delegate;
};

}  // namespace hm::inline KorvBase
