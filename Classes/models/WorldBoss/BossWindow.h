#pragma once

/// The rules every world boss caller shares: when the boss is open and what
/// buying back the attack cool-down costs. Static operations only; main
/// thread.
class BossWindow {
public:
    /// The game constant holding the price of one started minute of cool-down.
    static constexpr int kResetPriceConstant = 59;
    static constexpr int kSecondsPerMinute = 60;

    /// True while `now` lies inside [start, end], both ends included.
    [[nodiscard]] static bool isOpen(long start, long end, long now);
    /// isOpen for the window the social model holds, on the server clock.
    [[nodiscard]] static bool isOpenNow();
    /// Started minutes of `remainingSeconds` of cool-down (0 when none is left).
    [[nodiscard]] static int startedMinutes(int remainingSeconds);
    /// The price of buying back `remainingSeconds` of cool-down: started
    /// minutes times the game constant (0 when the constant is missing).
    [[nodiscard]] static int resetPrice(int remainingSeconds);
};
