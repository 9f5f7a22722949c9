/*
 * Gives a role silver, either through a free trade that reopens by time of day or through gold
 * trades limited per day. The information command reports the state, and the single and tenfold
 * trades check everything before they move gold or silver. The day's gold trade count lives in the
 * role and is reset lazily, so usedToday has to run before prices are computed from it.
 */
#include "TradeService.h"

#include <ctime>
#include <iterator>

#include "Records.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {
namespace {

constexpr int kDone = 1;
constexpr int kRefused = 0;
constexpr int kNoFreeTradeDue = -1;
// Being a double, it makes the divisions by it fractional; with an int, 15000 / 10000 would come
// out as 1.
constexpr double kLevyUnit = 10000.0;
// The multipliers of ten gold trades, in 1/10000, in turn.
constexpr int kMultipliers[] = {10000, 15000, 20000};

WireFrame frame(short command, const BodyWriter& body)
{
    return WireFrame{command, body.bytes()};
}

WireFrame refused(short command)
{
    return frame(command, BodyWriter().u8(kRefused));
}

std::tm localAt(std::int64_t t)
{
    const std::time_t at = static_cast<std::time_t>(t);
    std::tm local{};
    // Days and windows follow the server's local time zone. The reentrant call fills the caller's
    // own struct instead of a shared buffer.
    localtime_r(&at, &local);
    return local;
}

// The free trade comes back at noon and at six in the evening.
int windowOf(const std::tm& at)
{
    return at.tm_hour < 12 ? 0 : (at.tm_hour < 18 ? 1 : 2);
}

int dayOf(const std::tm& at)
{
    // A key to compare for equality only. The day of the year is at most 365, so a factor of 400
    // keeps years apart, but the last day of one year and the first of the next are not
    // consecutive numbers.
    return at.tm_year * 400 + at.tm_yday;
}

}  // namespace

bool TradeService::handles(short command)
{
    return command == kCmdTradeInfo || command == kCmdTrade || command == kCmdVipTradeTen;
}

int TradeService::silverPerTrade(const Role& role) const
{
    const double gain = data_.tradeTables().gain(role.level);
    const std::optional<LevyRow> levy = data_.tradeTables().levy(kVipLevel);
    const double plus = levy ? levy->levyPlus : 0;
    // The bonus is in ten-thousandths of the gain: a gain of 1000 with a bonus of 2000 gives 1000
    // + 1000 * 2000 / 10000 = 1200. A fraction is cut off, and without a levy row the plain gain
    // remains.
    return static_cast<int>(gain + gain * plus / kLevyUnit);
}

bool TradeService::isFreeTradeOpen(const Role& role) const
{
    // Zero means that no free trade was made yet.
    if (role.lastFreeTrade == 0) return true;
    const std::tm last = localAt(role.lastFreeTrade);
    const std::tm now = localAt(now_);
    // A trade at 11:50 reopens at 12:00 as window 0 gives way to 1; one at 19:00 stays closed
    // until the date changes. Missed windows do not add up, since only the last trade's time is
    // kept.
    return dayOf(last) != dayOf(now) || windowOf(last) < windowOf(now);
}

int TradeService::usedToday(Role& role) const
{
    // Changes the role although it reads like a query: on the first call of a new day the count
    // returns to 0 and the day is stored.
    const int today = dayOf(localAt(now_));
    if (role.goldTradeDay != today) {
        role.goldTradeDay = today;
        role.goldTrades = 0;
    }
    return role.goldTrades;
}

int TradeService::priceOfNext(const Role& role, int count) const
{
    const std::optional<LevyRow> levy = data_.tradeTables().levy(kVipLevel);
    if (!levy) return -1;
    int sum = 0;
    for (int k = 1; k <= count; ++k) {
        // Prices depend on the trade's number within the day: after 3 trades, a count of 2 adds
        // the prices of the 4th and 5th. One missing price makes the whole sum -1, which callers
        // treat as a refusal.
        const int price = data_.dungeonTables().vipPrice(levy->levyPriceId, role.goldTrades + k);
        if (price < 0) return -1;
        sum += price;
    }
    return sum;
}

SideOutcome TradeService::answer(short command, Role& role, eng::Text& body) const
{
    switch (command) {
        case kCmdTradeInfo:
            return counts(role);
        case kCmdTrade: {
            int kind = 0;
            if (!ParseUtil::readInt(body, kind)) {
                SideOutcome unread;
                unread.unreadable = true;
                return unread;
            }
            return trade(role, kind);
        }
        case kCmdVipTradeTen:
            return tenTrades(role);
        default:
            return SideOutcome{};
    }
}

SideOutcome TradeService::counts(Role& role) const
{
    SideOutcome outcome;
    // Run as its own statement ahead of the frame, so that both prices below start from today's
    // count and not from yesterday's.
    const int used = usedToday(role);
    outcome.frames.push_back(
        frame(kCmdTradeInfo, BodyWriter()
                                 .i32(isFreeTradeOpen(role) ? kNoFreeTradeDue : Records::wireTime(role.lastFreeTrade))
                                 .i32(0)
                                 .i32(used)
                                 .i32(priceOfNext(role, 1))
                                 .i32(priceOfNext(role, kTenTrades))));
    return outcome;
}

SideOutcome TradeService::trade(Role& role, int kind) const
{
    SideOutcome outcome;
    if (kind == kFreeTrade) {
        if (!isFreeTradeOpen(role)) {
            outcome.frames.push_back(refused(kCmdTrade));
            return outcome;
        }
        // The time is stored only once the window is known to be open; it closes the current
        // window for later calls.
        role.lastFreeTrade = now_;
    } else if (kind == kGoldTrade) {
        const std::optional<LevyRow> levy = data_.tradeTables().levy(kVipLevel);
        const int used = usedToday(role);
        const int price = priceOfNext(role, 1);
        // The negative price must be ruled out explicitly, because -1 would pass the gold
        // comparison and then add gold when subtracted.
        if (!levy || used >= levy->levyCnt || price < 0 || role.assets.gold < price) {
            outcome.frames.push_back(refused(kCmdTrade));
            return outcome;
        }
        role.assets.gold -= price;
        role.goldTrades = used + 1;
    } else {
        outcome.frames.push_back(refused(kCmdTrade));
        return outcome;
    }
    const int silver = silverPerTrade(role);
    role.assets.silver += silver;
    outcome.changed = true;
    outcome.assetsChanged = true;
    outcome.frames.push_back(frame(kCmdTrade, BodyWriter().u8(kDone).i32(0).i32(silver)));
    return outcome;
}

SideOutcome TradeService::tenTrades(Role& role) const
{
    SideOutcome outcome;
    const std::optional<LevyRow> levy = data_.tradeTables().levy(kVipLevel);
    // Ten at once need only room for one more trade today, as the client checks.
    const int used = usedToday(role);
    const int price = priceOfNext(role, kTenTrades);
    if (!levy || used >= levy->levyCnt || price < 0 || role.assets.gold < price) {
        outcome.frames.push_back(refused(kCmdVipTradeTen));
        return outcome;
    }
    role.assets.gold -= price;
    // The count may pass the daily limit: with a limit of 5 and 4 used it becomes 14, after which
    // further gold trades are refused until the day changes.
    role.goldTrades = used + kTenTrades;
    const int silver = silverPerTrade(role);
    BodyWriter entries;
    for (int k = 0; k < kTenTrades; ++k) {
        // The multipliers repeat in turn, so ten trades hold four at 1, three at 1.5 and three at
        // 2. With 1200 silver per trade that makes 4800 + 5400 + 7200 = 17400.
        const int multiplier = kMultipliers[k % std::size(kMultipliers)];
        const int gained = static_cast<int>(silver * (multiplier / kLevyUnit));
        role.assets.silver += gained;
        entries.i32(gained).i32(multiplier);
    }
    outcome.changed = true;
    outcome.assetsChanged = true;
    // The two prices are computed after the count was raised, so they are those of the next
    // purchases. The entry count precedes the ten pairs of silver and multiplier.
    outcome.frames.push_back(frame(kCmdVipTradeTen, BodyWriter()
                                                        .u8(kDone)
                                                        .i32(0)
                                                        .i32(priceOfNext(role, 1))
                                                        .i32(priceOfNext(role, kTenTrades))
                                                        .i16(kTenTrades)
                                                        .raw(entries.bytes())));
    return outcome;
}

}  // namespace devserver
