/*
 * Carries one game-server call from sealing to callback. Request seals and sends, waits frame by
 * frame, and takes one of three ends, HandleError, HandleTimeout or HandleReply, which all meet in
 * EndRequest. That clears m_requesting, the flag UntilDone polls, and reports the result. Keys and
 * salt are read from the shared EnvelopeKeys when the request is sealed and when the reply is
 * checked, not when the task was made, so a change of keys also reaches tasks that are still
 * queued.
 */
#include "framework/net/http_task.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "framework/crypto/encodings.h"
#include "framework/net/gb_default.h"
#include "framework/net/json_members.h"
#include "framework/net/korv_base_constants.h"
#include "framework/net/transfer_watch.h"
#include "framework/services/d.h"
#include "framework/services/runtime.h"
#include "framework/tasks/task.h"

namespace hm::inline KorvBase {
namespace {

using KorvBaseUtilities::calculateServerChecksum;

constexpr float kMinimumSeconds = 0.4f;
// A call carries a few kilobytes. One that still trickles after a minute will not come to anything, and the
// player waits behind it.
constexpr TransferRules kRules{.stallSeconds = 15, .deadlineSeconds = 60};
constexpr std::string_view kTitleScene = "MobileStartScene";

// Also the starting point of FailureOf, so a failure without a readable reason shows this message.
const HttpResponse kNotAvailable{{StatusCode::UNKNOWN, "Server not available!\nPlease try again"}};

// These three characters have a meaning of their own in a query string, so they are
// percent-encoded: "+" becomes "%2b".
std::string EscapeBase64(std::string_view text) {
  std::string escaped;
  for (const char c : text)
    escaped += c == '+' || c == '/' || c == '=' ? "%" + LowerHex({&c, 1}) : std::string(1, c);
  return escaped;
}

// Without a salt nothing counts as signed, and neither does a reply that lacks the checksum
// header. The checksum covers the body as received, before any decompression.
bool IsSigned(const HttpTransfer& transfer) {
  const std::string& salt = EnvelopeKeys::Current().security_salt;
  return !salt.empty() &&
         transfer.Header(KorvBaseConstants::KEY_CHECKSUM) == calculateServerChecksum(transfer.Body(), salt);
}

// A refusal is never a success, whatever its body says.
HttpResponse FailureOf(const HttpTransfer& transfer) {
  HttpResponse response = kNotAvailable;
  // Integer division keeps the hundreds: 404 / 100 is 4, a refusal, while 503 / 100 is 5 and is
  // not.
  response.refused = transfer.Status() / 100 == 4;
  // Only the body of a 400 is read for a reason. A plain HTTP 403 therefore stays UNKNOWN;
  // Forbidden can only come from the code inside a 400.
  if (transfer.Status() != 400) return response;
  const Json error = ParseJsonOrNull(transfer.Body());
  const int64_t code = IntegerMember(error, "code").value_or(0);
  // Zero covers a missing or unreadable code. A number beyond 32 bits is turned down because the
  // cast would wrap it to some unrelated code.
  if (code == 0 || !std::in_range<int32_t>(code)) return response;
  response.status_data = {static_cast<StatusCode>(code), TextMember(error, "message")};
  D::Log(fmt::format("Codes: {}", code));
  D::Log(fmt::format("Status: {} Message: {}", StatusName(response.Status()), response.Message()));
  return response;
}

}  // namespace

HttpTask::Events& HttpTask::AllRequests() { return Runtime::Static<Events>(); }

HttpTask::HttpTask(std::string url, std::optional<std::string> postData, int32_t tag, ServerType type,
                   KorvAction callback)
    : m_requestUri(std::move(url)),
      m_postData(std::move(postData)),
      m_tag(tag),
      m_serverType(type),
      m_callback(std::move(callback)) {}

// The task must already be owned by a shared_ptr, or shared_from_this throws.
void HttpTask::StartRequest() {
  InvokeEvent(AllRequests().OnHttpRequestStarted, {});
  Task::Create(Request(shared_from_this()));
}

// The flag is true from construction, so waiting on a task that is never started does not end.
Routine HttpTask::UntilDone() const {
  while (m_requesting) co_await NextFrame();
}

// Static, with the task passed as a shared_ptr: the routine's own share keeps the task alive
// across its waits, which a bare `this` would not.
Routine HttpTask::Request(std::shared_ptr<HttpTask> self) {
  Engine& engine = Runtime::GetEngine();
  // A reply after 0.1 s is held back for about 0.3 s more; one that takes longer than the minimum
  // is not delayed.
  const double earliestEnd = engine.clock().RealTime() + kMinimumSeconds;
  const std::optional<HttpRequest> request = self->Seal();
  const std::shared_ptr<HttpTransfer> transfer = request ? engine.http().Send(*request) : nullptr;
  std::string cutOff;
  if (transfer) co_await UntilDoneOrCutOff(transfer, kRules, &cutOff);
  while (engine.clock().RealTime() < earliestEnd) co_await NextFrame();

  if (!transfer) {
    self->HandleError("The payload key is not set", kNotAvailable);
  } else if (!transfer->IsDone()) {
    self->HandleTimeout(cutOff);
  } else {
    self->HandleReply(*transfer, request->url);
  }
}

// KorvAuth bodies are sealed with the built-in key, since they must work before the player has
// one; other bodies need the player's key. Nothing comes back when the body cannot be sealed, and
// Request then sends nothing.
std::optional<HttpRequest> HttpTask::Seal() const {
  const EnvelopeKeys& keys = EnvelopeKeys::Current();
  const bool isAuth = m_serverType == ServerType::KorvAuth;
  HttpRequest request{m_requestUri};
  if (m_postData) {
    const std::string payload = WrapPayload(*m_postData);
    request.body = (isAuth ? keys.builtIn : keys.player).Seal(payload);
    if (!request.body) return std::nullopt;
    request.headers = {{"Content-Type", "application/json"}};
    // The checksum is taken over the wrapped payload before sealing, not over the bytes that are
    // sent. Starting with "&" relies on an address that already has its "?", as in
    // "/session?&KORV_CHECKSUM=...".
    if (!keys.security_salt.empty())
      request.url += "&KORV_CHECKSUM=" + calculateServerChecksum(payload, keys.security_salt);
  }
  // The player's identity is sealed with the built-in key even though the body uses the player's
  // own. If sealing fails, the parameter goes out empty and the request is still sent.
  if (!isAuth) {
    request.url +=
        "&KORV_PLAYER=" + EscapeBase64(keys.builtIn.Seal(GB_DEFAULT::Current().player_key).value_or(""));
  }
  return request;
}

std::optional<HttpResponse> HttpTask::Open(const HttpTransfer& transfer) const {
  const bool isVerified = m_serverType == ServerType::KorvBase || m_serverType == ServerType::KorvAuth;
  // The signature is checked before the body is decompressed or parsed, so an unsigned reply gets
  // no further.
  if (isVerified && !IsSigned(transfer)) return std::nullopt;
  // KorvLive replies are plain text; those of the other types are zlib-compressed.
  const std::optional<std::string> text =
      m_serverType == ServerType::KorvLive ? transfer.Body() : ZlibDecompress(transfer.Body());
  if (!text) return std::nullopt;

  // The server refuses by HTTP status alone, so the number in a verified reply does not count.
  HttpResponse response{.status_data = {StatusCode::SUCCESS}, .raw_data = *text, .server_type = m_serverType};
  if (!isVerified) return response;
  const Json reply = ParseJsonOrNull(*text);
  if (!reply.is_object()) return std::nullopt;
  // A missing status_data reads as null, which leaves an empty message and a time of 0 and does
  // not fail the reply.
  const Json& status = Member(reply, "status_data");
  response.status_data.status_message = TextMember(status, "status_message");
  response.status_data.time = static_cast<double>(IntegerMember(status, "time").value_or(0));
  response.call_data = TextMember(reply, "call_data");
  response.sync_data = TextMember(reply, "sync_data");
  return response;
}

void HttpTask::HandleReply(const HttpTransfer& transfer, const std::string& url) {
  // A reply without the header keeps the cookie there was; a failed reply can still set a new one.
  m_cookie = transfer.Header("SET-COOKIE").value_or(m_cookie);
  if (!transfer.Error().empty()) return HandleError(transfer.Error(), FailureOf(transfer));
  std::optional<HttpResponse> response = Open(transfer);
  if (!response) return HandleError("The reply is not signed by the server or cannot be read", kNotAvailable);
  m_responseObj = *std::move(response);
  // The address as sent, with the added parameters, whereas post_data below is the text before
  // wrapping and sealing.
  m_responseObj.url = url;
  m_responseObj.post_data = m_postData.value_or("");
  EndRequest(true);
}

void HttpTask::HandleTimeout(const std::string& reason) {
  D::Warn(fmt::format("Request timed out for URL {}: {}", m_requestUri, reason), true);
  m_responseObj = {{StatusCode::UNKNOWN, R"({"status":"Time out"})"}};
  EndRequest(false);
}

void HttpTask::HandleError(const std::string& error, HttpResponse response) {
  D::Error("Request Failed For URL " + m_requestUri);
  D::Error("Error is " + error);
  m_responseObj = std::move(response);
  if (m_responseObj.Status() == StatusCode::Forbidden && Runtime::GetEngine().scene().Name() != kTitleScene) {
    D::Log("Error and session is not valid. show a popup");
  }
  EndRequest(false);
}

// The response must be stored before this is called, because the callback gets it. The callback
// runs before the event shared by all requests.
void HttpTask::EndRequest(bool success) {
  m_requesting = false;
  InvokeEvent(m_callback, {m_responseObj, m_tag, shared_from_this()});
  InvokeEvent(success ? AllRequests().OnHttpRequestSucceed : AllRequests().OnHttpRequestFailed, {});
}

}  // namespace hm::inline KorvBase
