// A text that counts the objects using it. The framework offers it; the game has no use for it.
#pragma once

#include <algorithm>

#include "engine/scene/object.h"

namespace hm {

class SqlString {
 public:
  SqlString(std::string text, Object& firstUser) : str(std::move(text)), m_users{firstUser} {}

  const std::string& getStr(Object& refGo) {
    if (std::ranges::count(m_users, &refGo, &Ref<Object>::Get) == 0) m_users.emplace_back(refGo);
    return str;
  }

  // Of the users that still exist.
  size_t getRefCount() {
    std::erase_if(m_users, [](const Ref<Object>& user) { return !user; });
    return m_users.size();
  }

  std::string str;

 private:
  std::vector<Ref<Object>> m_users;
};

}  // namespace hm
