/*
 * Turns a typed donation into numbers the screen can show before anything is sent. The typed text
 * becomes an amount, the amount times a rate from the game constants becomes funds and experience,
 * and the new experience is walked up the guild level rows to a level. The experience bar reads
 * the same rows. No state is kept between calls.
 */
#include "models/Guild/GuildDonation.h"

#include <algorithm>
#include <climits>

#include "engine/core/Map.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/Guild/GuildLevData.h"

namespace {
// Constants of the donation rates, in ten-thousandths.
constexpr int kFundsRateKindOne = 26;
constexpr int kFundsRateOther = 25;
constexpr int kExpRateKindOne = 28;
constexpr int kExpRateOther = 27;
constexpr double kRateUnit = 10000.0;
// The amount box takes up to 30 characters; an i32 has at most 10 digits.
constexpr std::size_t kMostDigits = 10;

// A missing constant row gives a rate of 0, so the preview shows no gain. A constant of 500 gives
// 0.05, or 0.1 with VIP.
double rate(int constantId, bool vip)
{
    ConstantData* row = ConfigDataModel::shareConfigDataModel()->getConstantData(constantId);
    const double value = row != nullptr ? row->getConstantNum() / kRateUnit : 0.0;
    return vip ? value * 2 : value;
}

/// The total experience at which `level` begins; nothing without its row.
std::optional<int> totalOf(int level)
{
    eng::Map* rows = ConfigDataModel::shareConfigDataModel()->getGuildLevDict();
    auto* row = rows != nullptr ? rows->get<GuildLevData>(level) : nullptr;
    if (row == nullptr) return std::nullopt;
    return row->getAllExp();
}

/// `value` as an int, held to the int range.
int clampToInt(double value)
{
    // The bounds are tested before the cast because converting a double outside the int range is
    // undefined.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}
}  // namespace

std::optional<int> GuildDonation::parseAmount(const std::string& typed)
{
    if (typed.empty()) return std::nullopt;
    long long value = 0;
    std::size_t significant = 0;
    for (char c : typed) {
        if (c < '0' || c > '9') return std::nullopt;
        // Leading zeros do not count as digits: "0012" gives 12, while "000" leaves 0 and is
        // refused below.
        if (significant == 0 && c == '0') continue;
        if (++significant > kMostDigits) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Ten digits can still exceed an int: 2147483648 passes the digit limit and is refused here.
    if (value < 1 || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

GuildDonation::Preview GuildDonation::preview(int kind, int amount, int vip, int exp, int level)
{
    const bool kindOne = kind == kKindOne;
    const double fundsRate = rate(kindOne ? kFundsRateKindOne : kFundsRateOther, vip > 0);
    const double expRate = rate(kindOne ? kExpRateKindOne : kExpRateOther, vip > 0);
    Preview shown;
    shown.fundsGain = clampToInt(amount * fundsRate);
    const double expGain = amount * expRate;
    shown.expGain = clampToInt(expGain);
    // The unrounded gain is added as a double, so the sum cannot overflow before it is clamped.
    shown.level = levelFor(clampToInt(exp + expGain), level);
    return shown;
}

int GuildDonation::levelFor(int exp, int level)
{
    int reached = level;
    for (int i = level; i <= kTopLevel; ++i) {
        std::optional<int> total = totalOf(i);
        // With totals 100 and 300 for levels 2 and 3, an experience of 300 reaches level 2 only.
        if (total && exp > *total) reached = i;
    }
    return reached;
}

GuildDonation::Band GuildDonation::band(int exp, int level)
{
    // At level 10 this stays 10, so the bar spans levels 9 to 10.
    const int upper = std::min(level + 1, kTopLevel);
    const int low = totalOf(upper - 1).value_or(0);
    const int high = totalOf(upper).value_or(0);
    // With totals 100 and 300, an experience of 150 shows 50/200, and 500 is held to 200/200.
    const int shown = std::min(exp, high);
    Band bar;
    bar.gained = shown - low;
    bar.span = high - low;
    // No band to divide by: the bar shows full and the numbers as they are.
    bar.percent = bar.span != 0 ? static_cast<float>(bar.gained) / static_cast<float>(bar.span) * 100 : 100;
    return bar;
}
