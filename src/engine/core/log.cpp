/*
 * Passes each line to the listeners in order of registration, under one lock.
 */
#include "engine/core/log.h"

#include <mutex>
#include <vector>

namespace hm {
namespace {

// Recursive, so that a handler can itself write a line without deadlock.
std::recursive_mutex s_mutex;
std::vector<const LogListener::Handler*> s_handlers;

}  // namespace

void WriteLog(Severity severity, std::string_view line) {
  const std::scoped_lock lock(s_mutex);
  for (const auto* handler : s_handlers) (*handler)(severity, line);
}

LogListener::LogListener(Handler handler) : m_handler(std::move(handler)) {
  const std::scoped_lock lock(s_mutex);
  s_handlers.push_back(&m_handler);
}

LogListener::~LogListener() {
  // Waits while another thread's line is being handled.
  const std::scoped_lock lock(s_mutex);
  std::erase(s_handlers, &m_handler);
}

}  // namespace hm
