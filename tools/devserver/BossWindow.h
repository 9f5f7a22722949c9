#pragma once
#include <cstdint>
#include <optional>

namespace devserver {

/// The time window in which the world boss can be fought (answer 531),
/// fixed when the server starts. Plain value.
struct BossWindow {
    /// Without --boss-opens-in: open since a minute before the start, for a day.
    static constexpr std::int64_t kOpenedBefore = 60;
    static constexpr std::int64_t kDefaultLength = 24 * 60 * 60;
    /// With --boss-opens-in: an hour, so that the countdowns can be watched.
    static constexpr std::int64_t kDelayedLength = 60 * 60;

    std::int64_t start = 0;
    std::int64_t end = 0;

    /// The window of a server started at `serverStart`, opening `opensIn`
    /// seconds later when given.
    static BossWindow from(std::int64_t serverStart, std::optional<int> opensIn)
    {
        if (opensIn) return BossWindow{serverStart + *opensIn, serverStart + *opensIn + kDelayedLength};
        return BossWindow{serverStart - kOpenedBefore, serverStart - kOpenedBefore + kDefaultLength};
    }
    /// Whether `now` lies inside, both ends included (as the client tests it).
    bool isOpen(std::int64_t now) const { return start <= now && now <= end; }
};

}  // namespace devserver
