// Where the maker's servers are: the deployment's addresses, set at start-up, and the fixed path of each
// call.
#pragma once

#include <string>

namespace hm::inline KorvBase {

struct KorvBaseDomain {
  enum class ServerType { Development, Staging, Live, Test };

  // The account server of the current stage; empty for a stage that has none.
  static std::string UrlKorvLiveServer() {
    if (ConnectServer == ServerType::Live) return UrlKorvLiveProduction;
    return ConnectServer == ServerType::Development ? UrlKorvLiveDevelopment : "";
  }

  static inline ServerType ConnectServer = ServerType::Development;
  static inline std::string GameServerBaseUrl;  // Without a trailing "/".
  static inline std::string UrlKorvLiveDevelopment, UrlKorvLiveProduction, ClientAppKey;
  static inline std::string KorvPageUrl, KorvTermsUrl, KorvPolicyUrl;  // Home, terms and privacy pages.

  // The game server's calls.
  static constexpr const char* GetTimeUrl = "/time?";
  static constexpr const char* RegisterUrl = "/register?";
  static constexpr const char* SessionUrl = "/session?";
  static constexpr const char* GetDownloadLinkUrl = "/get_download_link?";
  static constexpr const char* CheckForUpdateUrl = "/check_for_updates?";
  static constexpr const char* GetUpdateUrl = "/get_update?";
  static constexpr const char* GuestSessionUrl = "/guest_session?";

  // The account server's calls.
  static constexpr const char* ResetPasswordUrl = "accounts/generate_reset_password_link/";
  static constexpr const char* GuestLoginUrl = "accounts/login/guest/?";
  static constexpr const char* CheckGuestAccount = "accounts/guest/get/";
  static constexpr const char* BindToKorvLiveForFacebookUrl =
      "accounts/{0}/bind_or_login/?delete_guest_acc={1}";
  static constexpr const char* BindToKorvLiveForNetworkUrl = "accounts/bind/{0}/";
  static constexpr const char* UpdateKorvLiveUserInfo = "accounts/game_user/update/";
  static constexpr const char* GetKorvLiveDeviceTokenRegisterUrl =
      "push_notification/bind_device/?ak={0}&token={1}&platform_type={2}&device_token={3}";
  static constexpr const char* GetPushNotificationRegisterUrl =
      "push_notification/bind_device/?ak={0}&token={1}&platform_type={2}&device_token=%@";
  static constexpr const char* GetUploadedImageUrl = "sns_agent/{0}/upload_image/";
};

}  // namespace hm::inline KorvBase
