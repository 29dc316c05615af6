/*
 * Splits UTF-8 text into characters and lines with ICU, maps its case and reads single code
 * points. CharacterEnds carries the character functions: CountCharacters counts its offsets and
 * FirstCharacters cuts at one of them. Where each byte is a character the offsets are simply
 * counted up; other text goes through Boundaries, on break iterators that each thread opens once
 * and keeps.
 */
#include "engine/text/unicode.h"

#include <algorithm>
#include <numeric>

#include <unicode/ubrk.h>
#include <unicode/ucasemap.h>
#include <unicode/utf8.h>

#include "engine/core/c_handle.h"

namespace hm {
namespace {

using BreakIterator = CHandle<UBreakIterator, ubrk_close>;

BreakIterator OpenBreaks(UBreakIteratorType type) {
  // The strict rules keep small kana, for one, from starting a line.
  UErrorCode status = U_ZERO_ERROR;
  return BreakIterator(ubrk_open(type, "en@lb=strict", nullptr, 0, &status));
}

// The offsets are bytes, since the iterator reads the UTF-8 itself through a UText. ubrk_next
// first moves past the start, so 0 is not among them and empty text gives none.
std::vector<size_t> Boundaries(UBreakIterator* iterator, std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const CHandle<UText, utext_close> view(
      utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
  ubrk_setUText(iterator, view.get(), &status);
  std::vector<size_t> offsets;
  for (int32_t offset; (offset = ubrk_next(iterator)) != UBRK_DONE;) offsets.push_back(offset);
  return offsets;
}

// A carriage return with its line feed is one character of two bytes, so text with "\r" must go to
// ICU.
bool OneBytePerCharacter(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char byte) { return byte < 0x80 && byte != '\r'; });
}

std::string MapCase(std::string_view text, decltype(ucasemap_utf8ToUpper) map) {
  // Room for the longest growth: U+0390 takes two bytes and its capital form six.
  constexpr size_t kLongestExpansion = 3;
  UErrorCode status = U_ZERO_ERROR;
  static const CHandle<UCaseMap, ucasemap_close> s_caseMap(ucasemap_open("", 0, &status));
  std::string mapped(text.size() * kLongestExpansion, '\0');
  mapped.resize(map(s_caseMap.get(), mapped.data(), static_cast<int32_t>(mapped.size()), text.data(),
                    static_cast<int32_t>(text.size()), &status));
  return mapped;
}

}  // namespace

int CountCharacters(std::string_view text) {
  return static_cast<int>(OneBytePerCharacter(text) ? text.size() : CharacterEnds(text).size());
}

std::string_view FirstCharacters(std::string_view text, int count) {
  if (count <= 0) return {};
  const std::vector<size_t> ends = CharacterEnds(text);
  // For "abc" and a count of 2 the ends are 1, 2, 3, and the cut falls at ends[1], byte 2.
  return count < std::ssize(ends) ? text.substr(0, ends[count - 1]) : text;
}

std::string ToUpper(std::string_view text) { return MapCase(text, ucasemap_utf8ToUpper); }

std::string ToLower(std::string_view text) { return MapCase(text, ucasemap_utf8ToLower); }

std::vector<size_t> CharacterEnds(std::string_view text) {
  if (OneBytePerCharacter(text)) {
    std::vector<size_t> ends(text.size());
    std::iota(ends.begin(), ends.end(), 1);
    return ends;
  }
  // An iterator holds its text and its position, so threads cannot share one.
  thread_local const BreakIterator s_characters = OpenBreaks(UBRK_CHARACTER);
  return Boundaries(s_characters.get(), text);
}

std::vector<size_t> LineBreaks(std::string_view text) {
  thread_local const BreakIterator s_lines = OpenBreaks(UBRK_LINE);
  return Boundaries(s_lines.get(), text);
}

// The offset must lie below the text's length, as the macro reads one byte before it looks for the
// end.
char32_t CodePointAt(std::string_view text, size_t offset) {
  UChar32 point = 0;
  // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): inside ICU's macro, which reads and steps the offset.
  U8_NEXT_OR_FFFD(text.data(), offset, text.size(), point);
  return point;
}

}  // namespace hm
