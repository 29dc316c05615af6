// The downloader's talk with the game server, up to the link of a package.
#include <nlohmann/json.hpp>

#include "engine/platform/platform.h"
#include "framework/net/envelope.h"
#include "framework/net/json_members.h"
#include "framework/net/server_service.h"
#include "framework/services/d.h"
#include "framework/services/runtime.h"
#include "framework/utilities/utility_binding.h"
#include "media/downloads/dlc_downloader.h"
#include "media/popups/popup_service.h"
#include "media/text/localization_service.h"
#include "state/game_utility.h"

namespace hm {
namespace {

ServerService& Server() { return Service::Get<ServerService>(); }

// The call's address without what was appended to it, which carries the player's sealed key.
std::string_view CallOf(const HttpResponse& reply) {
  const std::string_view url = reply.url;
  return url.substr(0, std::min(url.find('?'), url.size() - 1) + 1);
}

// The request queue has logged a reply that failed; this logs one that arrived and is of no use.
template <class Record>
std::optional<Record> ReadPayload(const HttpResponse& reply, std::string_view what, bool isLogin = false) {
  if (!reply.IsSuccess()) return std::nullopt;
  std::optional<Record> record = Record::Parse(reply.GetDecodedResponse(isLogin));
  if (!record)
    D::Error(fmt::format("The server's {} is incomplete or cannot be read: {}", what, CallOf(reply)));
  return record;
}

bool IsInstallable(const DLCManifest& manifest) {
  const auto bad = std::ranges::find_if_not(manifest.packages, &DLCItem::IsInstallable);
  if (bad == manifest.packages.end()) return true;
  D::Error(fmt::format("The manifest's package \"{}\" is incomplete or names a file outside its folder",
                       bad->package_id));
  return false;
}

// A registration is handed out whole, so a stored one without its player key, or whose key or vector does not
// decode to the sizes handed out, is damaged.
bool IsUsable(const RegisterResponse& account) {
  return !account.player_key.empty() && PayloadKey{account.encrypt_key, account.iv_key}.IsValid();
}

// The server knows no such player, or cannot open a body sealed with the stored key: no retry with the same
// values can succeed.
bool RefusesRegistration(const HttpResponse& reply) {
  return reply.Status() == StatusCode::INVALID_PLAYER_KEY || reply.Status() == StatusCode::CHECKSUM_MISSMATCH;
}

// A run of the game registers afresh at most once, so that a server that refuses every registration is met
// with the retry notice and not with endless registrations.
struct FreshRegistration {
  bool done = false;
};

// The token may be what the server refused, so the next try opens a new session.
void DropSessionIfRefused(const HttpResponse& reply) {
  if (reply.refused) GB_DEFAULT::Current().session_token.clear();
}

}  // namespace

KorvAction DLCDownloader::ReplyTo(ReplyHandler handler) {
  return {this, [this, handler](const KorvArgs& param) { (this->*handler)(param.Get<HttpResponse>(0)); }};
}

void DLCDownloader::ExpectSent(const HttpTaskPtr& request, Step whenOffline) {
  if (!request) ShowNotice("noInternetMsg", "retryText", whenOffline);
}

void DLCDownloader::StartDLC() {
  const HttpTaskPtr request = Server().GetTime(0, ReplyTo(&DLCDownloader::OnTime));
  if (request) m_dlcState = DLCStates::TIME;
  ExpectSent(request, &DLCDownloader::StartDLC);
}

void DLCDownloader::OnTime(const HttpResponse& reply) {
  const std::optional<int64_t> time = IntegerMember(ParseJsonOrNull(reply.raw_data), "time");
  if (!time && reply.IsSuccess())
    D::Error(fmt::format("The server's time is missing or cannot be read: {}", CallOf(reply)));
  if (!time) return ShowRetryNotice();
  m_serverTime = *time;
  const RegisterResponse& account = GameUtility::GetGameData().Account();
  if (account.player_key.empty()) return Register();
  if (IsUsable(account)) return InSession(&DLCDownloader::StartDLCDownload);
  if (!RegisterAfresh()) ShowRetryNotice();
}

void DLCDownloader::Register() {
  m_dlcState = DLCStates::REGISTER;
  ExpectSent(Server().Register(1, Runtime::GetPlatform().Device().uniqueId, m_serverTime,
                               ReplyTo(&DLCDownloader::OnRegistered)),
             &DLCDownloader::StartDLC);
}

bool DLCDownloader::RegisterAfresh() {
  if (Runtime::Static<FreshRegistration>().done) return false;
  D::Warn("The stored registration cannot be used; the device registers afresh", true);
  m_isRegisteringAfresh = true;
  GB_DEFAULT::Current().session_token.clear();
  Register();
  return true;
}

void DLCDownloader::OnRegistered(const HttpResponse& reply) {
  const auto account = ReadPayload<RegisterResponse>(reply, "registration", true);
  if (!account) return ShowRetryNotice();
  Runtime::Static<FreshRegistration>().done |= std::exchange(m_isRegisteringAfresh, false);
  GameUtility::GetGameData().ProcessRegisterResponse(*account);
  UtilityBinding::storePlayerKey(account->player_key);
  UtilityBinding::storePlayerToken(account->player_key, account->encrypt_key);
  UtilityBinding::storeSessionToken(account->player_key, account->refresh_token);
  InSession(&DLCDownloader::StartDLCDownload);
}

void DLCDownloader::InSession(Step next) {
  GB_DEFAULT& common = GB_DEFAULT::Current();
  if (!common.session_token.empty()) return (this->*next)();

  const RegisterResponse& account = GameUtility::GetGameData().Account();
  m_dlcState = DLCStates::SESSION;
  m_afterSession = next;
  common.player_key = account.player_key;
  ExpectSent(Server().Session(1, account.refresh_token, {account.encrypt_key, account.iv_key},
                              ReplyTo(&DLCDownloader::OnSession)),
             &DLCDownloader::StartDLC);
}

void DLCDownloader::OnSession(const HttpResponse& reply) {
  if (reply.Status() == StatusCode::WRONG_REFRESH_TOKEN) {
    return ShowNotice("contactSupportMsg", "okText", &DLCDownloader::StartDLC);
  }
  const auto session = ReadPayload<SessionResponse>(reply, "session");
  // A reply that the stored key cannot open shows that key to be damaged too.
  const bool isUnusable = RefusesRegistration(reply) || (reply.IsSuccess() && !session);
  if (isUnusable && RegisterAfresh()) return;
  if (!session) return ShowRetryNotice();
  GB_DEFAULT::Current().session_token = session->session_token;
  GameUtility::GetGameData().ProcessSessionResponse(*session);
  (this->*m_afterSession)();
}

void DLCDownloader::StartDLCDownload() {
  m_fileIndex = 0;
  m_dlcState = DLCStates::MANIFEST_DOWNLOADING;
  ExpectSent(Server().CheckForUpdates(1, ReplyTo(&DLCDownloader::OnManifest)), &DLCDownloader::StartDLC);
}

void DLCDownloader::OnManifest(const HttpResponse& reply) {
  DropSessionIfRefused(reply);
  const auto manifest = ReadPayload<DLCManifest>(reply, "manifest");
  if (!manifest || !IsInstallable(*manifest)) return ShowRetryNotice();
  GameUtility::GetGameData().DlcVersionsData.parseManifestString(reply.GetDecodedResponse(false));
  m_untilChapter == kManifestOnly ? HandleClose() : ParseManifest(*manifest);
}

void DLCDownloader::ParseManifest(const DLCManifest& manifest) {
  m_dlcState = DLCStates::MANIFEST_PARSING;
  m_dlcItems.clear();
  for (const DLCItem& item : manifest.packages) {
    if (!GameData::DLCNeedsBundleVariant(item.name) || item.chapter > m_untilChapter) continue;
    const DLCVersionPackageData* installed = GameUtility::GetGameData().DlcVersionsData.Installed(item);
    if (!installed || (m_isUpdate && installed->version != item.version)) m_dlcItems.push_back(item);
  }

  if (m_dlcItems.empty()) {
    ShowNotice("noUpdateMsg", "okText", &DLCDownloader::HandleClose);
  } else if (m_isUpdate) {
    Service::Get<PopupService>().ShowConfirmationCanvas(
        fmt::format("{} ({} files)", Localized("newUpdateMsg"), m_dlcItems.size()),
        MakeAction(this, &DLCDownloader::RetrieveDLLink), MakeAction(this, &DLCDownloader::HandleClose));
  } else {
    ShowNotice("downloadMsg", "continueText", &DLCDownloader::RetrieveDLLink);
  }
}

void DLCDownloader::RetrieveDLLink() { InSession(&DLCDownloader::RequestLink); }

void DLCDownloader::RequestLink() {
  m_dlcState = DLCStates::RETRIEVE_DL_LINK;
  ExpectSent(Server().GetDownloadLink(m_fileIndex, CurrentItem().package_id, ReplyTo(&DLCDownloader::OnLink)),
             &DLCDownloader::RetrieveDLLink);
}

void DLCDownloader::OnLink(const HttpResponse& reply) {
  DropSessionIfRefused(reply);
  if (reply.Status() == StatusCode::UNAUTHORIZED) {
    return ShowNotice("unauthorizedDownloadMsg", "okText", &DLCDownloader::ShowFailedLinkNotice);
  }
  const auto answer = ReadPayload<GetDownloadLinkRequest>(reply, "download link");
  if (!answer) return ShowFailedLinkNotice();
  m_dlcItems.at(m_fileIndex).downloadlink = answer->link;
  StartTask(*this, LinkTransition());
}

}  // namespace hm
