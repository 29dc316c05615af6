// A fixture with a bare engine on the simulated clock, in a folder of its own, whose resources are what the
// test gives it. A test fails on any logged error that it did not take.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include <gmock/gmock.h>
#include <zip.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/io/package.h"
#include "engine/platform/scripted_platform.h"
#include "engine/scene/template.h"
#include "support/temp_folder.h"

namespace hm {

using ZipEntries = std::map<std::string, std::string>;

inline void WriteZip(const std::string& path, const ZipEntries& entries) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  zip_t* const archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  for (const auto& [name, bytes] : entries) {
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
  }
  ASSERT_EQ(zip_close(archive), 0) << path;
}

class EngineTest : public testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30;

  ~EngineTest() override {
    m_engine.reset();
    EXPECT_THAT(m_errors, testing::IsEmpty());
  }

  // Made on first use, with `m_resources` as they are then.
  virtual Engine& engine() { return m_engine ? *m_engine : m_engine.emplace(Host()); }
  EngineHost Host() {
    m_resources.emplace("empty.txt", "");
    WriteZip(m_folder / "assets/resources", m_resources);
    return {m_clock, m_random, m_input, m_screen, m_platform, m_folder / "assets", m_folder / "data"};
  }
  Scene& scene() { return engine().scene(); }

  Object* Make(std::string xml, Object* parent = nullptr) {
    const auto source = Template::Decode({"test", "test.xml", std::move(xml)});
    return source ? scene().Instantiate(*source, parent) : nullptr;
  }

  void Frames(int count = 1) {
    while (count-- > 0) engine().RunFrame(kFrame);
  }
  void WaitSeconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  std::vector<std::string> TakeErrors() {
    const std::scoped_lock lock(m_errorsMutex);
    return std::exchange(m_errors, {});
  }
  // Workers log too.
  void Hear(Severity severity, std::string_view line) {
    const std::scoped_lock lock(m_errorsMutex);
    if (severity == Severity::Error) m_errors.emplace_back(line);
  }

  TempFolder m_folder;
  ZipEntries m_resources;
  Clock m_clock{1'700'000'000};
  Random m_random{1};
  Input m_input;
  Screen m_screen;
  ScriptedPlatform m_platform;
  std::mutex m_errorsMutex;
  std::vector<std::string> m_errors;
  LogListener m_listener{std::bind_front(&EngineTest::Hear, this)};
  std::optional<Engine> m_engine;
};

}  // namespace hm
