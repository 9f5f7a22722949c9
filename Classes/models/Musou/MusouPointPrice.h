#pragma once
#include <optional>
#include <string>

/// The gold price of musou points (constant 47 a point) and the check of a
/// typed count. Static operations only; main thread.
class MusouPointPrice {
public:
    /// Gold of one point: constant 47's number (0 without the row).
    static int unitPrice();
    /// Gold of `count` points, or none when the price does not fit an i32.
    [[nodiscard]] static std::optional<int> priceOf(long long count);
    /// The count a typed text asks for: only digits, at least 1, and a gold
    /// price that fits an i32; none for anything else (empty text included).
    [[nodiscard]] static std::optional<int> countOf(const std::string& text);
};
