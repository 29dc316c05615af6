/*
 * Runs a child program to its end with its three standard streams tied to files in a scratch
 * folder. The input is written in full before the start and the output is read after the exit, so
 * neither process can stall on a full pipe.
 */
#include "pack/process.h"

#include <cstring>

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/c_handle.h"
#include "engine/core/strings.h"
#include "pack/files.h"

namespace hm::pack {

std::string RunProgram(const std::vector<std::string>& command, std::string_view input) {
  const ScratchFolder scratch;
  const Path in = scratch / "in", out = scratch / "out", errors = scratch / "errors";
  WriteFile(in, input);

  posix_spawn_file_actions_t storage;
  posix_spawn_file_actions_init(&storage);
  const CHandle<posix_spawn_file_actions_t, posix_spawn_file_actions_destroy> actions(&storage);
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT, 0600);

  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  // The pointers borrow the strings in command, which must stay unchanged until the spawn returns.
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);

  pid_t child = 0;
  // The spawn call returns its error number instead of setting errno.
  if (const int error =
          posix_spawnp(&child, arguments[0], actions.get(), nullptr, arguments.data(), environ)) {
    throw std::runtime_error(fmt::format("cannot run {}: {}", command[0], std::strerror(error)));
  }
  int status = 0;
  // A nonzero status covers both a failing exit code and death by a signal.
  if (waitpid(child, &status, 0) != child || status != 0) {
    throw std::runtime_error(fmt::format("{} failed: {}", command[0], Trim(ReadFile(errors))));
  }
  return ReadFile(out);
}

}  // namespace hm::pack
