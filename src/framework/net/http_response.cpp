/*
 * Starts the run's envelope keys from the settings and opens sealed replies with them.
 */
#include "framework/net/http_response.h"

#include "framework/services/runtime.h"

namespace hm::inline KorvBase {

EnvelopeKeys& EnvelopeKeys::Current() { return Runtime::Static<EnvelopeKeys>(); }

EnvelopeKeys::EnvelopeKeys()
    : security_salt(Runtime::GetSettings().checksumSalt),
      builtIn{Runtime::GetSettings().payloadKey, Runtime::GetSettings().payloadIv} {}

std::string HttpResponse::GetDecodedResponse(bool isLoginResponse) const {
  const EnvelopeKeys& keys = EnvelopeKeys::Current();
  // An empty result may mean a failed decryption or an empty text; callers cannot tell which.
  return (isLoginResponse ? keys.builtIn : keys.player).Open(call_data).value_or("");
}

}  // namespace hm::inline KorvBase
