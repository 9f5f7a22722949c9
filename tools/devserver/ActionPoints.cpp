/*
 * Keeps a role's action points by settling them lazily from timestamps. Recovery counts the fixed
 * clock marks passed since the role's last action time, and spending settles first, then deducts.
 */
#include "ActionPoints.h"

#include <algorithm>

namespace devserver {

namespace {

// The number of the last mark at or before `seconds`.
std::int64_t markOf(std::int64_t seconds)
{
    const std::int64_t mark = seconds / ActionPoints::kRecoverySeconds;
    // Division truncates toward zero, so a negative time between marks steps down one: -1 gives
    // quotient 0, mark -1.
    return seconds % ActionPoints::kRecoverySeconds < 0 ? mark - 1 : mark;
}

}  // namespace

int ActionPoints::cap(const Role& role, const GameData& data)
{
    const LevelRow* level = data.level(role.level);
    if (level == nullptr) level = data.level(1);
    return (level != nullptr ? level->actionCnt : 0) + data.vipActionBonus(kVipLevel);
}

void ActionPoints::recover(Role& role, const GameData& data, std::int64_t now)
{
    if (now <= role.actionTime) return;
    const std::int64_t marks = markOf(now) - markOf(role.actionTime);
    // Moving the time to now loses no partial progress, because marks are absolute.
    role.actionTime = now;
    int& points = role.assets.actionPoint;
    const int size = cap(role, data);
    // Points already above the cap stay untouched.
    if (marks <= 0 || points >= size) return;
    points = static_cast<int>(std::min<std::int64_t>(size, points + marks));
}

void ActionPoints::fill(Role& role, const GameData& data, std::int64_t now)
{
    role.assets.actionPoint = std::max(role.assets.actionPoint, cap(role, data));
    role.actionTime = std::max(role.actionTime, now);
}

bool ActionPoints::spend(Role& role, const GameData& data, std::int64_t now)
{
    recover(role, data, now);
    if (role.assets.actionPoint < kCost) return false;
    role.assets.actionPoint -= kCost;
    return true;
}

}  // namespace devserver
