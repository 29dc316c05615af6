/*
 * Compares the record of the last build with the keys of this one and rewrites what differs. The
 * constructor loads the old record, Update fills the new one from any thread, and Finish deletes
 * leftovers and saves. Finish takes no lock, so it must come after the last Update.
 */
#include "pack/output_folder.h"

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "pack/digest.h"

namespace hm::pack {
namespace {

constexpr char kRecordFile[] = "pack-record.tsv";

std::string ModifiedAt(const Path& file) {
  std::error_code absent;
  return std::to_string(std::filesystem::last_write_time(file, absent).time_since_epoch().count());
}

}  // namespace

OutputFolder::OutputFolder(Path folder) : m_folder(std::move(folder)) {
  if (!std::filesystem::exists(PathOf(kRecordFile))) return;
  for (const std::string& row : Split(ReadFile(PathOf(kRecordFile)), '\n')) {
    if (const auto cells = Split(row, '\t'); cells.size() == 4)
      m_before[cells[0]] = {cells[1], cells[2], cells[3]};
  }
}

std::string OutputFolder::Update(const std::string& name, const std::string& key,
                                 const std::function<void(const Path&)>& write) {
  const Path file = PathOf(name);
  const auto before = m_before.find(name);
  Record record = before == m_before.end() ? Record{} : before->second;
  // A new name has an empty `modified`, which never equals a number, so it is always written.
  if (record.key != key || record.modified != ModifiedAt(file)) {
    // Writing happens outside the lock so that threads can work in parallel; m_before is merely
    // read by then.
    write(file);
    // The time is taken after the write, or the next build would find a mismatch.
    record = {key, Sha1(ReadFile(file)), ModifiedAt(file)};
  }
  const std::lock_guard lock(m_mutex);
  m_now[name] = record;
  return record.checksum;
}

void OutputFolder::Finish() {
  for (const auto& [name, record] : m_before) {
    if (!m_now.contains(name)) std::filesystem::remove(PathOf(name));
  }
  std::string rows;
  for (const auto& [name, record] : m_now) {
    rows += fmt::format("{}\t{}\t{}\t{}\n", name, record.key, record.checksum, record.modified);
  }
  ReplaceFile(PathOf(kRecordFile), rows);
}

}  // namespace hm::pack
