/*
 * Answers the engine's questions about a Linux desktop from the environment, POSIX calls and SDL.
 * The constructor gathers the device facts once, while Network looks at the links anew at each
 * call. Launch hands an address to a separate process and keeps its id until a later Launch reaps
 * it.
 */
#include "engine/platform/desktop_platform.h"

#include <array>
#include <cstring>
#include <random>

#include <SDL_video.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/c_handle.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace hm {
namespace {

// The variables are tried in the order of POSIX precedence, and an empty one counts as unset.
std::string_view LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = getenv(variable); value && *value) return value;
  }
  return "C";
}

// Derived from the machine's id, which is not ours to send to a server as it is.
std::string UniqueId(const std::string& hostName) {
  const std::string machine = ReadFile("/etc/machine-id").value_or("");
  const std::string source = "hollowmere" + (machine.empty() ? hostName : machine);
  std::array<uint32_t, 4> words;
  // The standard fixes the arithmetic of seed_seq, so the same source text gives the same id at
  // every start. Without a machine id, renaming the host changes it.
  std::seed_seq(source.begin(), source.end()).generate(words.begin(), words.end());
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", words[0], words[1], words[2], words[3]);
}

}  // namespace

SystemLanguage LanguageOfLocale(std::string_view locale) {
  // The first match wins, so the bare "zh" must stay below the longer entries: "zh_TW.UTF-8" stops
  // at Traditional, while "zh_Hant" falls through to plain Chinese.
  static constexpr std::pair<std::string_view, SystemLanguage> kPrefixes[] = {
      {"zh_CN", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh_MO", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"ru", SystemLanguage::Russian},
      {"en", SystemLanguage::English},
  };
  for (const auto& [prefix, language] : kPrefixes) {
    if (locale.starts_with(prefix)) return language;
  }
  return SystemLanguage::Other;
}

DesktopPlatform::DesktopPlatform() {
  utsname system{};
  uname(&system);
  // The memory product is taken in 64 bits before the shift: 4194304 pages of 4096 bytes give
  // 16384 megabytes.
  m_device = {
      .name = system.nodename,
      .model = fmt::format("{} {}", system.sysname, system.machine),
      .type = "Desktop",
      .uniqueId = UniqueId(system.nodename),
      .memoryMegabytes = static_cast<int32_t>(int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE) >> 20),
      .language = LanguageOfLocale(LocaleName()),
  };
}

Reachability DesktopPlatform::Network() const {
  ifaddrs* first = nullptr;
  // When the system will not tell, the request itself finds out.
  if (m_assumeReachable || getifaddrs(&first) != 0) return Reachability::LocalAreaNetwork;
  const CHandle<ifaddrs, freeifaddrs> owner(first);
  for (const ifaddrs* link = first; link; link = link->ifa_next) {
    // An interface may carry no address at all, so the pointer is tested before its family is
    // read.
    const int family = link->ifa_addr ? link->ifa_addr->sa_family : AF_UNSPEC;
    const bool leadsOut = (link->ifa_flags & IFF_RUNNING) && !(link->ifa_flags & IFF_LOOPBACK);
    if (leadsOut && (family == AF_INET || family == AF_INET6)) return Reachability::LocalAreaNetwork;
  }
  return Reachability::NotReachable;
}

void DesktopPlatform::RequestPermissions(const std::vector<std::string>& permissions,
                                         PermissionCallback granted, PermissionCallback) {
  // Each callback runs before this returns, and an empty list calls none.
  for (const std::string& permission : permissions) granted(permission);
}

void DesktopPlatform::SetNeverSleep(bool neverSleep) {
  neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

bool DesktopPlatform::Launch(const std::string& address) {
  // waitpid answers 0 only for a process still running; ended ones are reaped here and leave the
  // list, or they would stay as zombies.
  std::erase_if(m_launchers, [](int process) { return waitpid(process, nullptr, WNOHANG) != 0; });

  std::string program = "xdg-open";
  std::string argument = address;
  // posix_spawnp takes pointers to writable text, hence the local copies. No shell reads the
  // address.
  char* const arguments[] = {program.data(), argument.data(), nullptr};
  pid_t process = 0;
  // The error comes as the result, not in errno. Success means that the program started, not that
  // the address opened.
  if (const int error = posix_spawnp(&process, program.c_str(), nullptr, nullptr, arguments, environ)) {
    LogError("cannot open {}: {}: {}", address, program, strerror(error));
    return false;
  }
  m_launchers.push_back(process);
  return true;
}

}  // namespace hm
