/*
 * Turns a typed count into a number and a number into gold, both against the unit price in the
 * config tables. countOf relies on priceOf, so an accepted count has a price that fits an int.
 */
#include "models/Musou/MusouPointPrice.h"

#include <limits>

#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"

namespace {
constexpr int kPointPriceConstant = 47;
// Longer digit runs cannot be a count whose price fits an i32 anyway, and
// stopping early keeps the sum below overflow.
constexpr std::size_t kMostDigits = 10;
}  // namespace

int MusouPointPrice::unitPrice()
{
    ConstantData* row = ConfigDataModel::shareConfigDataModel()->getConstantData(kPointPriceConstant);
    return row != nullptr ? row->getConstantNum() : 0;
}

std::optional<int> MusouPointPrice::priceOf(long long count)
{
    // Bounding the count first keeps the product of two ints within long long.
    if (count < 0 || count > std::numeric_limits<int>::max()) return std::nullopt;
    const long long price = count * static_cast<long long>(unitPrice());
    if (price < std::numeric_limits<int>::min() || price > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(price);
}

std::optional<int> MusouPointPrice::countOf(const std::string& text)
{
    if (text.empty() || text.size() > kMostDigits) return std::nullopt;
    long long count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        count = count * 10 + (c - '0');
    }
    // At a unit price of 10, "300000000" would cost 3000000000, above 2147483647, and gives none;
    // "007" gives 7.
    if (count < 1 || !priceOf(count)) return std::nullopt;
    return static_cast<int>(count);
}
