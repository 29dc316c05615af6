// UTF-8 text as a reader sees it. A "character" is a letter with all of its marks, never a byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hm {

int CountCharacters(std::string_view text);

// The first `count` characters; all of the text when it has fewer.
std::string_view FirstCharacters(std::string_view text, int count);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// The byte offset just past each character.
std::vector<size_t> CharacterEnds(std::string_view text);

// Each byte offset before which a line may end, the text's length included.
std::vector<size_t> LineBreaks(std::string_view text);

// The code point that starts at `offset`; U+FFFD where the bytes are damaged.
char32_t CodePointAt(std::string_view text, size_t offset);

}  // namespace hm
