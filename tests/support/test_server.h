// The real server on a loopback port, with content that a test makes and replies that it may spoil.
#pragma once

#include <condition_variable>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/io/files.h"
#include "framework/crypto/digest.h"
#include "framework/crypto/encodings.h"
#include "server/site.h"
#include "support/engine_test.h"

namespace hm {

class TestServer {
 public:
  using Fault = std::function<void(const WebRequest&, WebReply&)>;

  TestServer() { Publish(); }
  ~TestServer() { Mend(); }

  const std::string& Address() const { return m_host.Address(); }
  std::string operator/(std::string_view name) const { return m_content / name; }

  // Adds a package whose file holds `bytes`, or replaces the one of that name.
  void Offer(const std::string& name, int chapter, const std::string& bytes) {
    const std::string path = m_content / (name + ".zip");
    WriteZip(path, {{name, bytes}});
    // The same bytes must make the same zip, whose checksum the game may hold from an earlier offer.
    zip_t* const archive = zip_open(path.c_str(), 0, nullptr);
    zip_file_set_mtime(archive, 0, 1'700'000'000, 0);
    zip_close(archive);
    packages[name] = {{"package_id", "id-" + name},
                      {"name", name},
                      {"extractPath", ""},
                      {"fileChecksum", UpperHex(Sha1(bytes))},
                      {"version", LowerHex(Sha1(bytes))},
                      {"chapter", chapter}};
    Publish();
  }

  // Writes the manifest of `packages`, with the checksums of the zip files as they are now.
  void Publish() {
    Json list = Json::array();
    for (auto& [name, package] : packages) {
      package["zipChecksum"] = UpperHex(Sha1OfFile(m_content / (name + ".zip")).value());
      list.push_back(package);
    }
    WriteFile(m_content / "manifest.json", Json{{"version", "1"}, {"packages", list}}.dump());
  }

  // Until Mend, `fault` edits every reply to `path`. Without one, those requests get no reply at all.
  void Spoil(std::string path, Fault fault = {}) {
    const std::scoped_lock lock(m_mutex);
    m_spoiledPath = std::move(path);
    m_fault = std::move(fault);
    m_mended.notify_all();
  }
  void Mend() { Spoil(""); }

  // The requests since the last call.
  std::vector<WebRequest> TakeRequests() {
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_requests, {});
  }
  std::vector<std::string> TakePaths() {
    std::vector<std::string> paths;
    for (const WebRequest& request : TakeRequests()) paths.push_back(request.path);
    return paths;
  }

  // A correctly signed reply with these bytes.
  static WebReply Signed(std::string body) {
    return {.headers = {{"GB_CHECKSUM",
                         KorvBaseUtilities::calculateServerChecksum(body, Settings::Load().checksumSalt)}},
            .body = std::move(body)};
  }

  std::map<std::string, Json> packages;

 private:
  WebReply Answer(const WebRequest& request) {
    std::unique_lock lock(m_mutex);
    m_requests.push_back(request);
    m_mended.wait(lock, [&] { return request.path != m_spoiledPath || m_fault; });
    WebReply reply = m_site(request);
    if (request.path == m_spoiledPath) m_fault(request, reply);
    return reply;
  }

  TempFolder m_content;
  Site m_site{m_content.Path(), Settings::Load()};
  std::mutex m_mutex;
  std::condition_variable m_mended;
  std::string m_spoiledPath;
  Fault m_fault;
  std::vector<WebRequest> m_requests;
  HttpHost m_host{std::bind_front(&TestServer::Answer, this)};
};

}  // namespace hm
