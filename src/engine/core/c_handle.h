// Unique ownership of a C library's handle: CHandle<FILE, fclose>.
#pragma once

#include <memory>

namespace hm {

template <auto Release>
struct CReleaser {
  template <class T>
  void operator()(T* handle) const {
    Release(handle);
  }
};

template <class T, auto Release>
using CHandle = std::unique_ptr<T, CReleaser<Release>>;

}  // namespace hm
