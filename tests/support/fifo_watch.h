// FIFOs put in files' places, to show that nothing waits at one. Opening a FIFO to read waits for a writer,
// and opening one to write waits for a reader. Past its patience the watch opens the other end of any FIFO
// that something waits at, so that a lost check fails its test instead of holding it; Rescued says how often.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hm {

class FifoWatch {
 public:
  explicit FifoWatch(std::vector<std::string> paths, std::chrono::seconds patience = std::chrono::seconds(8))
      : m_paths(std::move(paths)) {
    // A writer let go by a reader that has gone must fail, not end the tests.
    std::signal(SIGPIPE, SIG_IGN);
    for (const std::string& path : m_paths) {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the FIFO " + path);
    }
    m_watch = std::jthread([this, patience](const std::stop_token& stop) {
      std::mutex mutex;
      std::condition_variable_any wake;
      std::unique_lock lock(mutex);
      wake.wait_for(lock, stop, patience, [] { return false; });
      while (!wake.wait_for(lock, stop, std::chrono::milliseconds(20), [] { return false; }) &&
             !stop.stop_requested()) {
        for (const std::string& path : m_paths) LetGo(path);
      }
    });
  }
  // The FIFOs go too, so that nothing can wait at one once the watch is over.
  ~FifoWatch() {
    m_watch.request_stop();
    m_watch.join();
    for (const std::string& path : m_paths) {
      struct stat found{};
      if (lstat(path.c_str(), &found) == 0 && S_ISFIFO(found.st_mode)) unlink(path.c_str());
    }
  }
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  int Rescued() const { return m_rescued; }

 private:
  void LetGo(const std::string& path) {
    // One that the game replaced by a file is not to be opened.
    struct stat found{};
    if (lstat(path.c_str(), &found) != 0 || !S_ISFIFO(found.st_mode)) return;
    // Opening the write end without waiting works only while a reader has the FIFO open.
    if (const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0) {
      ++m_rescued;
      close(writer);
    }
    // A writer that waited for a reader writes as soon as there is one: what it sends is taken and dropped.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0) return;
    std::vector<char> piece(1 << 16);
    pollfd ready{.fd = reader, .events = POLLIN, .revents = 0};
    bool heard = false;
    while (poll(&ready, 1, heard ? 1000 : 100) > 0) {
      const ssize_t count = read(reader, piece.data(), piece.size());
      if (count <= 0) break;
      heard = true;
    }
    if (heard) ++m_rescued;
    close(reader);
  }

  std::vector<std::string> m_paths;
  std::atomic<int> m_rescued = 0;
  std::jthread m_watch;
};

}  // namespace hm
