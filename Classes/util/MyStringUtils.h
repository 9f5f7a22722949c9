#pragma once
#include <string>
#include <vector>

/// Small UTF-8 text helpers for screens. Static operations only.
class MyStringUtils {
public:
    /// The whole first character of a UTF-8 text (1 to 4 bytes by its lead
    /// byte, fewer when the text or its continuation bytes end early);
    /// empty for an empty or null text.
    static std::string get1stChar(const char* text);
    /// Characters of a UTF-8 text, counted as the bytes that are not
    /// continuation bytes (top two bits 10).
    static int calcStringCount(const char* text);
    /// The non-empty pieces of `text` between any of the `delimiters`
    /// characters, in order (runs of delimiters count as one).
    static std::vector<std::string> split(const std::string& text, const char* delimiters);
};
