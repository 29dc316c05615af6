// Everything the content and news server answers: the game's five calls, the package files and the news. It
// keeps no state, and reads its folder anew for each request, so content can be replaced while it runs.
#pragma once

#include <string>

#include "server/catalogue.h"
#include "server/game_calls.h"
#include "server/http_host.h"

namespace hm {

class Site {
 public:
  Site(std::string contentFolder, const Settings& settings);

  WebReply operator()(const WebRequest& request) const;

 private:
  WebReply Get(const WebRequest& request) const;
  WebReply News(const WebRequest& request, size_t count) const;

  Catalogue m_catalogue;
  GameCalls m_calls;
};

}  // namespace hm
