#pragma once
#include "engine/core/Object.h"

/// Answer 290 to a card-draw purchase as both draw screens read it:
/// `u8 result | i32 | u8 | i32 word id | i32 progress | u8 bonus`. On
/// result 1 the word id goes to the shop model and, for the draw boxes 100
/// to 103 (by the model's shop item), the box's progress and bonus flag.
/// Static operations only; main thread.
class DrawPurchaseAnswer {
public:
    /// True when the answer says done and its fields were stored; false
    /// (nothing stored) for a refusal or a body cut short (logged).
    [[nodiscard]] static bool store(eng::Object* answer);
};
