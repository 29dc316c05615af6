// A zip archive written byte by byte, so that its directory can say what no zip writer would: several records
// that point at one entry's bytes, or two entries of one name. Every entry is stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hm {

struct HandMadeZip {
  struct Local {
    std::string name, bytes;
  };
  // A record of the directory: a name and the entry whose bytes it stands for.
  struct Record {
    std::string name;
    size_t local;
  };

  std::vector<Local> locals;
  std::vector<Record> records;

  std::string Bytes() const {
    std::string out;
    std::vector<uint32_t> offsets;
    for (const Local& local : locals) {
      offsets.push_back(static_cast<uint32_t>(out.size()));
      Put(out, 0x04034b50, 4);
      PutCommon(out, local, local.name);
      out += local.name + local.bytes;
    }
    const auto directory = static_cast<uint32_t>(out.size());
    for (const Record& record : records) {
      Put(out, 0x02014b50, 4);
      Put(out, 20, 2);  // Made by.
      PutCommon(out, locals.at(record.local), record.name);
      Put(out, 0, 6);  // Comment length, disk, internal attributes.
      Put(out, 0, 4);  // External attributes.
      Put(out, offsets.at(record.local), 4);
      out += record.name;
    }
    const auto directorySize = static_cast<uint32_t>(out.size()) - directory;
    Put(out, 0x06054b50, 4);
    Put(out, 0, 4);  // Disks.
    Put(out, records.size(), 2);
    Put(out, records.size(), 2);
    Put(out, directorySize, 4);
    Put(out, directory, 4);
    Put(out, 0, 2);  // Comment length.
    return out;
  }

 private:
  static void Put(std::string& out, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  }
  // From the version needed to the extra field's length, the same in a local header and a record.
  static void PutCommon(std::string& out, const Local& local, const std::string& name) {
    Put(out, 20, 2);  // Version needed.
    Put(out, 0, 2);   // Flags.
    Put(out, 0, 2);   // Stored.
    Put(out, 0, 4);   // Time and date.
    Put(out, Crc32(local.bytes), 4);
    Put(out, local.bytes.size(), 4);
    Put(out, local.bytes.size(), 4);
    Put(out, name.size(), 2);
    Put(out, 0, 2);  // Extra field.
  }
  static uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
      crc ^= static_cast<uint8_t>(c);
      for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
  }
};

}  // namespace hm
