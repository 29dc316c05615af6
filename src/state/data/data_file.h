// A data file read as a package's asset, so that one that cannot be read is as missing as one that is not
// there and another copy of it is looked for.
#pragma once

#include <memory>
#include <string_view>

#include "engine/io/asset.h"

namespace hm {

template <class Record>
struct DataFile {
  static constexpr std::string_view kExtensions[] = {".xml"};

  static std::shared_ptr<DataFile> Decode(AssetData data) {
    auto record = Record::Parse(data.bytes, data.origin);
    return record ? std::make_shared<DataFile>(std::move(*record)) : nullptr;
  }

  Record record;
};

}  // namespace hm
