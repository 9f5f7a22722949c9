#pragma once
#include <array>

#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// A card's FM data as answers 172 and 169 carry it: its FM count, the two
/// prices of each of the three refine options, and for each of the nine
/// attributes its current value, the change the last refine rolled and its
/// cap. Reference-counted; the FM screen owns it.
class RefineFmInfo : public eng::Object {
public:
    static constexpr int kAttributeCount = 9;
    static constexpr int kOptionCount = 3;

    /// One attribute: its value, the rolled change (0: none) and its cap.
    struct Attribute {
        int value = 0;
        int change = 0;
        int cap = 0;
    };
    /// The two prices an option shows, first and second.
    struct Prices {
        int first = 0;
        int second = 0;
    };

    static RefineFmInfo* create() { return eng::make<RefineFmInfo>(); }
    bool init() { return true; }

    /// Reads `i32 fmTime | i16 n | n × (u8 kind | i32 A | i32 B | i32 C) |
    /// i16 n | n × i32 value | i16 n | n × i32 change | i16 n | n × i32 cap`
    /// from the front of the body. Kind 1 prices option 1 as (C, A), kind 2
    /// option 2 as (C, B), any other kind option 3 as (C, B). Entries past
    /// the ninth are read and dropped. False (logged once) when the body
    /// ends early; what was read whole before the cut is kept.
    [[nodiscard]] bool initWithData(eng::Text* body);

    /// Whether the FM count was read (a body cut before it holds nothing).
    bool hasFmTime() const { return hasFmTime_; }
    int getFmTime() const { return fmTime_; }
    /// The prices of option 1 to 3 (zeros for any other number).
    Prices pricesOf(int option) const;
    /// Attribute 0 to 8 (zeros for any other index).
    Attribute attribute(int index) const;
    /// Whether any of the nine changes is not 0.
    bool hasChange() const;

private:
    bool hasFmTime_ = false;
    int fmTime_ = 0;
    std::array<Prices, kOptionCount> prices_{};
    std::array<Attribute, kAttributeCount> attributes_{};
};
