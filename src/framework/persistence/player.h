// The base of a save slot's record: the two conversions that the save files use, and the framework's account
// fields. A derived record fills itself in its own constructor, because a base cannot call its FromDict
// there.
#pragma once

#include <cstdint>

#include "framework/services/dictionary_extended.h"

namespace hm::inline KorvBase {

class Player {
 public:
  virtual ~Player() = default;

  virtual Json ToDict();
  virtual void FromDict(const DictionaryExtended&) {}

  // Seconds since 1970. Setting it also notes how far the server's clock is ahead of ours.
  double ServerTime() const { return m_serverTime; }
  void SetServerTime(double serverTime);

  bool IsDirty = false;  // Set by every change, cleared when the slot is written.
  int64_t last_online_time = 0;
  int64_t previous_online_time = 0;
  int32_t server_time_difference = 0;

 private:
  double m_serverTime = 0;
};

}  // namespace hm::inline KorvBase
