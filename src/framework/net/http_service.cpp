/*
 * Queues game-server requests so that they run strictly one after another, and sends uploads
 * outside that queue. A request becomes a task and goes through Enqueue, which starts RunQueue
 * only when the queue was empty; RunQueue then drains it, waiting for each task to end. The task
 * in flight stays at the front, so a non-empty queue also means that a runner is active.
 */
#include "framework/net/http_service.h"

#include "engine/engine.h"
#include "engine/io/files.h"
#include "framework/crypto/digest.h"
#include "framework/crypto/encodings.h"
#include "framework/net/transfer_watch.h"
#include "framework/services/d.h"
#include "framework/tasks/task.h"
#include "framework/utilities/korv_base_utilities.h"

namespace hm::inline KorvBase {
namespace {

// An upload hears nothing until all of it has gone.
constexpr TransferRules kUploadRules{.stallSeconds = 600};

// Takes its own share of the transfer, which keeps it alive across the wait. A cut-off leaves the
// transfer not done, so it is logged as a failure too.
Routine ReportUpload(std::shared_ptr<HttpTransfer> transfer) {
  co_await UntilDoneOrCutOff(transfer, kUploadRules);
  D::Log(transfer->IsDone() && transfer->Error().empty() ? "File uploaded" : "File upload failed");
}

}  // namespace

HttpTaskPtr HttpService::GET(std::string url, int32_t tag, ServerType sType, KorvAction callback) {
  if (KorvBaseUtilities::IsNetworkNotAvailable()) return nullptr;
  return Enqueue(std::make_shared<HttpTask>(std::move(url), std::nullopt, tag, sType, std::move(callback)));
}

HttpTaskPtr HttpService::POST(std::string url, std::string postData, int32_t tag, ServerType sType,
                              KorvAction callback) {
  if (KorvBaseUtilities::IsNetworkNotAvailable()) return nullptr;
  D::Log(url, true);
  return Enqueue(
      std::make_shared<HttpTask>(std::move(url), std::move(postData), tag, sType, std::move(callback)));
}

HttpTaskPtr HttpService::Enqueue(HttpTaskPtr task) {
  m_taskQueue.push(task);
  D::Warn(fmt::format("{} server calls in the queue", m_taskQueue.size()));
  // A size of 1 means that no runner is active. A second task makes it 2 and is left to the
  // running loop; another runner would put two requests in flight at once.
  if (m_taskQueue.size() == 1) StartTask(*this, RunQueue());
  return task;
}

Routine HttpService::RunQueue() {
  // The pop comes after the wait, so a task that is queued while the last one is ending still
  // finds the queue occupied and is picked up here.
  for (; !m_taskQueue.empty(); m_taskQueue.pop()) {
    m_taskQueue.front()->StartRequest();
    co_await m_taskQueue.front()->UntilDone();
  }
}

void HttpService::UploadFile(std::string url, const std::vector<std::string>& filePaths,
                             const std::map<std::string, std::string>& postJson) {
  const std::string boundary = LowerHex(SecureRandomBytes(16));
  std::string form;
  const auto addPart = [&](std::string_view name, std::string_view moreHeaders, std::string_view content) {
    form += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"{}\r\n\r\n{}\r\n", boundary,
                        EscapeUrl(name), moreHeaders, content);
  };
  for (const auto& [name, text] : postJson) addPart(name, "", text);
  for (const std::string& path : filePaths) {
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name;
    // "logs/a.zip" gives "a.zip".
    const std::string name = path.substr(path.rfind('/') + 1);
    // A file that cannot be read is left out and the rest is still sent.
    if (const std::optional<std::string> bytes = ReadFile(path)) {
      addPart(name, fmt::format("; filename=\"{}\"\r\nContent-Type: application/zip", EscapeUrl(name)),
              *bytes);
    }
  }
  StartTask(*this, ReportUpload(engine().http().Send(
                       {.url = std::move(url),
                        .body = form + "--" + boundary + "--\r\n",
                        .headers = {{"Content-Type", "multipart/form-data; boundary=" + boundary}}})));
}

}  // namespace hm::inline KorvBase
