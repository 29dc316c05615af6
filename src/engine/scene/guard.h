// The engine's side of every call into a component: a failure is logged and the frame goes on.
#pragma once

#include <exception>

#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace hm {

void Guard(const Component& component, const auto& call) {
  try {
    call();
  } catch (const std::exception& error) {
    LogError("{}: {}", component.Owner().Path(), error.what());
  }
}

}  // namespace hm
