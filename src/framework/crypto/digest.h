// Hashes and secure random bytes. Results are raw bytes; encodings.h turns them into text.
#pragma once

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace hm::inline KorvBase {

std::string Sha1(std::string_view bytes);
// Reads the file piece by piece. Nothing when it cannot be read, or once `stop` is requested.
std::optional<std::string> Sha1OfFile(const std::filesystem::path& file, const std::stop_token& stop = {});

std::string HmacSha256(std::string_view key, std::string_view message);

// Equality whose duration does not tell where two secrets differ.
bool SecretsEqual(std::string_view a, std::string_view b);

std::string SecureRandomBytes(size_t count);

}  // namespace hm::inline KorvBase
