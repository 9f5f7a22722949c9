#pragma once
#include <optional>
#include <string>

/// The numbers of the guild donation screen: the amount typed, the live
/// preview of what a donation brings, the guild level an experience reaches
/// and the experience bar's band. Static operations only; they read the
/// game constants and the guild level rows of the config tables. Main thread.
class GuildDonation {
public:
    /// Donation kinds as the server reads them (u8 of request 336).
    static constexpr int kKindOne = 1;
    static constexpr int kKindTwo = 2;
    /// The highest guild level the level rows describe.
    static constexpr int kTopLevel = 10;
    /// Kind one takes at least this much.
    static constexpr int kKindOneLeast = 10000;

    /// What a donation of some amount brings.
    struct Preview {
        int fundsGain = 0;
        int expGain = 0;
        /// The guild level the new experience reaches.
        int level = 0;
    };

    /// The experience bar: "%d/%d" of `gained` and `span`, filled `percent`.
    struct Band {
        int gained = 0;
        int span = 0;
        float percent = 0;
    };

    /// The amount `typed` stands for: only decimal digits giving 1 to
    /// 2,147,483,647 (the i32 the request carries); nothing otherwise.
    [[nodiscard]] static std::optional<int> parseAmount(const std::string& typed);
    /// What `amount` of `kind` brings a guild at `level` with `exp`
    /// experience, for a role of VIP level `vip` (above 0 doubles the rates).
    static Preview preview(int kind, int amount, int vip, int exp, int level);
    /// The level reached with `exp` from `level`: each level from `level` to
    /// the top whose total the experience strictly exceeds (a missing row is
    /// passed over); never below `level`.
    static int levelFor(int exp, int level);
    /// The band of `exp` for a guild at `level` (the top level shows the
    /// band below it). An empty band (rows missing or equal) is full.
    static Band band(int exp, int level);
};
