#include "engine/video/movie.h"

#include <filesystem>

#include <dlfcn.h>

namespace hm {
namespace {

// The module stays loaded for the rest of the run. Tests and benchmarks run from a folder below it.
void* LoadModule() {
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
  const char* name = "libhollowmere-video.so";
  const std::filesystem::path file =
      exists(folder / name, ignored) ? folder / name : folder.parent_path() / name;
  return dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
}

}  // namespace

Movie::Opened Movie::Open(const std::string& path) {
  void* module = LoadModule();
  void* entry = module ? dlsym(module, "HollowmereOpenMovie") : nullptr;
  if (!entry) return {.error = dlerror()};
  Opened opened;
  reinterpret_cast<decltype(&HollowmereOpenMovie)>(entry)(path, opened);
  return opened;
}

}  // namespace hm
