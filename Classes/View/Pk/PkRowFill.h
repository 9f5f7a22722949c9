#pragma once

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class Friend;

/// What every PK row shows of a player: the name, "Lv.%d", the card head
/// with its evolve tag (when the head picture exists) and the rank text.
/// Any member may be null. Static operations only; main thread.
class PkRowFill {
public:
    static void showPlayer(const Friend& player, eng::TextLabel* name, eng::TextLabel* level, eng::Sprite* avatar,
                           eng::TextLabel* rank);
};
