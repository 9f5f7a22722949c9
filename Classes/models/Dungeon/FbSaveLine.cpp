/*
 * Turns an explored dungeon's state into one line of decimal text and back. Writing puts out six
 * head numbers, then six per cell. Reading first splits the line into integers, then checks their
 * total against the announced cell count, and only then fills a state, so a refused line never
 * gives a half-filled one. Both directions rely on the same field order.
 */
#include "models/Dungeon/FbSaveLine.h"

#include <charconv>
#include <initializer_list>

#include "engine/core/Log.h"

namespace {
// The last head number is the cell count, so parse finds it at index kHeadNumbers - 1.
constexpr std::size_t kHeadNumbers = 6;
constexpr std::size_t kCellNumbers = 6;

/// The most numbers a whole line holds; reading stops one past it.
constexpr std::size_t kMaxNumbers = kHeadNumbers + static_cast<std::size_t>(FbSaveLine::kMaxCells) * kCellNumbers;

/// The line's words as integers (at most one more than kMaxNumbers); none
/// when a word is not a decimal integer that fits an int.
std::optional<std::vector<int>> numbersOf(const std::string& line)
{
    std::vector<int> numbers;
    std::size_t at = 0;
    // At most 6 + 4096 × 6 + 1 = 24583 numbers are stored; the one in excess is enough for parse's
    // exact size check to refuse an overlong line.
    while (at < line.size() && numbers.size() <= kMaxNumbers) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        int value = 0;
        const char* first = line.data() + at;
        const char* last = line.data() + line.size();
        const auto [end, error] = std::from_chars(first, last, value);
        // from_chars stops at the first character it cannot use; without the test for a blank,
        // "12-3" would pass as the two numbers 12 and -3.
        if (error != std::errc() || (end != last && *end != ' ')) return std::nullopt;
        numbers.push_back(value);
        at = static_cast<std::size_t>(end - line.data());
    }
    return numbers;
}
}  // namespace

std::string FbSaveLine::text() const
{
    std::string line;
    const auto put = [&line](int value) { line += std::to_string(value) + " "; };
    for (int value : {floor, xmoved, yMoved, heroPosX, heroPosY, static_cast<int>(cells.size())}) put(value);
    for (const Cell& cell : cells) {
        for (int value : {cell.column, cell.row, cell.enemyId, cell.place, cell.floor, cell.face}) put(value);
    }
    return line;
}

std::optional<FbSaveLine> FbSaveLine::parse(const std::string& line)
{
    if (line.empty()) return std::nullopt;
    const std::optional<std::vector<int>> numbers = numbersOf(line);
    if (!numbers) {
        eng::log("FbSaveLine: a word of the saved dungeon is no number; the save is dropped");
        return std::nullopt;
    }
    const std::vector<int>& n = *numbers;
    if (n.size() < kHeadNumbers) {
        eng::log("FbSaveLine: the saved dungeon ends after %d numbers; the save is dropped",
                 static_cast<int>(n.size()));
        return std::nullopt;
    }
    const int count = n[kHeadNumbers - 1];
    // Two cells need exactly 6 + 2 × 6 = 18 numbers. The range tests come first, so a negative
    // count never reaches the unsigned cast.
    if (count < 0 || count > kMaxCells || n.size() != kHeadNumbers + static_cast<std::size_t>(count) * kCellNumbers) {
        eng::log("FbSaveLine: the saved dungeon names %d enemy cells in %d numbers; the save is dropped", count,
                 static_cast<int>(n.size()));
        return std::nullopt;
    }
    FbSaveLine state;
    state.floor = n[0];
    state.xmoved = n[1];
    state.yMoved = n[2];
    state.heroPosX = n[3];
    state.heroPosY = n[4];
    state.cells.reserve(static_cast<std::size_t>(count));
    // The exact size check above keeps n[at + 5] inside the vector for the last group too.
    for (std::size_t at = kHeadNumbers; at < n.size(); at += kCellNumbers) {
        state.cells.push_back(Cell{n[at], n[at + 1], n[at + 2], n[at + 3], n[at + 4], n[at + 5]});
    }
    return state;
}
