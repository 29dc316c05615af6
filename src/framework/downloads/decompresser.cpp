/*
 * Unpacks archives on a worker while a routine waits frame by frame and then reports the outcome.
 * Decompresser shares the state of its current extraction with the worker through a shared
 * pointer. MultiDecompresser makes itself the listener of the front archive, counts its outcome
 * and passes it on to its own listener.
 */
#include "framework/downloads/decompresser.h"

#include "framework/services/d.h"
#include "framework/services/runtime.h"

namespace hm::inline KorvBase {

// Members are initialised in the order of their declaration, so ArchivePath() finds the path and
// the name already set. Declaring m_totalFileSize before them would break that.
Decompresser::Decompresser(std::string filePath, std::string fileName, std::string outputPath,
                           IDecompresser* d)
    : m_filePath(std::move(filePath)),
      m_fileName(std::move(fileName)),
      m_outputPath(std::move(outputPath)),
      m_totalFileSize(UnzippedSize(ArchivePath())),
      m_delegate(d) {}

TaskPtr Decompresser::StartDecompress() {
  if (m_task) return m_task;
  // Each run gets its own Extraction, so a worker still winding down from an invalidated run
  // cannot write into the new counter or result.
  m_extraction = std::make_shared<Extraction>();
  return m_task = Task::Create(Extract(m_extraction));
}

void Decompresser::Invalidate() {
  if (!m_task) return;
  // Clearing the task lets StartDecompress begin anew. The worker may run on until it notices the
  // stop, and its share of the Extraction keeps that memory valid.
  std::exchange(m_task, nullptr)->Kill();
  m_extraction->stop.request_stop();
}

float Decompresser::GetProgress() const {
  if (!m_extraction || m_totalFileSize == 0) return 0;
  return static_cast<float>(m_extraction->bytesDone) / static_cast<float>(m_totalFileSize);
}

Routine Decompresser::Extract(std::shared_ptr<Extraction> extraction) {
  // The lambda holds copies of the paths and a share of the Extraction, not `this`, because the
  // Decompresser may be gone while the worker still runs.
  const Job job = Runtime::GetWorkers().Run([extraction, archive = ArchivePath(), folder = m_outputPath] {
    extraction->result = Unzip(archive, folder, extraction->bytesDone, extraction->stop.get_token());
  });
  while (!job.IsDone()) co_await NextFrame();

  if (extraction->result == UnzipResult::Completed) {
    LogInfo("Unzip Completed ");
    if (m_delegate) m_delegate->DecompressSuccess(*this, m_outputPath);
  } else {
    const std::string error = fmt::format("Unzip Failed: {}", static_cast<int>(extraction->result));
    LogError("{}", error);
    if (m_delegate) m_delegate->DecompressFailed(*this, error);
  }
}

MultiDecompresser::~MultiDecompresser() {
  // Breaking off the extraction keeps it from calling back into a queue that is gone.
  if (m_currentTask) m_currentTask->Invalidate();
}

Routine MultiDecompresser::RunNext(bool /*decompress*/) {
  m_currentTask = m_taskQueue.front();
  // Drops any run started earlier, because StartDecompress would otherwise answer that old task,
  // finished or not.
  m_currentTask->Invalidate();
  m_currentTask->SetDelegate(this);
  // The task ends after DecompressSuccess or DecompressFailed has run, so the progress reported
  // below already counts this archive.
  co_await m_currentTask->StartDecompress()->UntilDone();
  std::exchange(m_currentTask, nullptr)->SetDelegate(nullptr);
  m_taskQueue.pop_front();
  if (m_delegate) m_delegate->DecompressProgress(CompletedCount(), GetFailedCount(), TotalTask());
}

void MultiDecompresser::ReportAllComplete() {
  if (m_delegate) m_delegate->AllDecompressComplete(GetFailedCount());
}

void MultiDecompresser::DecompressSuccess(Decompresser& decompresser, const std::string& path) {
  CountAsCompleted();
  if (m_delegate) m_delegate->SingleDecompressSuccess(decompresser, path);
  D::Log("Decompress Success for file = " + decompresser.GetFileName() +
         " At Path = " + decompresser.GetFilePath());
}

void MultiDecompresser::DecompressFailed(Decompresser& decompresser, const std::string& e) {
  CountAsFailed(decompresser);
  if (m_delegate) m_delegate->SingleDecompressFailed(decompresser, e);
  D::Log("Downloading Failed for file = " + decompresser.GetFileName() +
         " From path = " + decompresser.GetFilePath());
}

}  // namespace hm::inline KorvBase
