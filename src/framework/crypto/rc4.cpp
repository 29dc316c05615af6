/*
 * Generates the RC4 keystream and XORs it with the data. The constructor shuffles the 256-entry
 * table with the key and discards the first bytes; Crypt runs on a copy of that state, so the
 * object stays unchanged and encrypting twice gives the data back.
 */
#include "framework/crypto/rc4.h"

#include <numeric>
#include <stdexcept>

namespace hm::inline KorvBase {

RC4::RC4(std::string_view key, size_t dropCount) {
  if (key.empty()) throw std::invalid_argument("An RC4 key cannot be empty");
  std::iota(m_s.begin(), m_s.end(), 0);
  uint8_t j = 0;
  for (size_t i = 0; i < m_s.size(); ++i) {
    // The wrap of uint8_t is the algorithm's modulo 256: 250 + 10 gives 4.
    j += m_s[i] + static_cast<uint8_t>(key[i % key.size()]);
    std::swap(m_s[i], m_s[j]);
  }
  for (size_t i = 0; i < dropCount; ++i) NextByte();
}

std::string RC4::Crypt(std::string_view bytes) const {
  RC4 stream = *this;
  std::string result(bytes);
  for (char& byte : result) byte = static_cast<char>(byte ^ stream.NextByte());
  return result;
}

uint8_t RC4::NextByte() {
  m_baseJ += m_s[++m_baseI];
  std::swap(m_s[m_baseI], m_s[m_baseJ]);
  return m_s[static_cast<uint8_t>(m_s[m_baseI] + m_s[m_baseJ])];
}

}  // namespace hm::inline KorvBase
