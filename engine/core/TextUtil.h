#pragma once
#include <string>
#include <string_view>
#include <vector>

/// Text helpers shared by the engine and the game. Plain functions on
/// byte strings (UTF-8 where it matters).
namespace eng::text {

/// atoi semantics: leading blanks, optional sign, leading digits; anything
/// else gives 0. Out-of-range values saturate instead of overflowing.
int toInt(std::string_view s);
/// atoll semantics with the same saturation.
long long toInt64(std::string_view s);
/// atof semantics (leading number, else 0).
double toDouble(std::string_view s);

/// Replaces the first occurrence of `from`; leaves `s` unchanged when absent.
std::string replaceFirst(std::string s, std::string_view from, std::string_view to);
std::string replaceAll(std::string s, std::string_view from, std::string_view to);
bool contains(std::string_view s, std::string_view part);
bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);
/// Removes leading and trailing " \n\r\t".
std::string trim(std::string_view s);
/// Splits on a single character; empty fields kept.
std::vector<std::string> split(std::string_view s, char sep);

/// Byte length of the UTF-8 sequence that starts with `lead` (1 for a stray
/// continuation or invalid byte, so walking always advances).
std::size_t utf8SequenceLength(unsigned char lead);
/// The first character, whole (1 to 4 bytes); empty for empty input.
std::string firstCharacter(std::string_view s);
/// Number of characters (sequences) in UTF-8 text.
std::size_t utf8Length(std::string_view s);
/// The longest prefix of at most `maxChars` characters.
std::string utf8Prefix(std::string_view s, std::size_t maxChars);
/// The longest prefix of at most `maxBytes` bytes that ends on a character
/// boundary.
std::string_view utf8TruncateBytes(std::string_view s, std::size_t maxBytes);
/// Turns the two-character sequence backslash-n into a line break.
std::string expandLineBreaks(std::string s);

}  // namespace eng::text
