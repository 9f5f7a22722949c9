#pragma once
#include <string>

class Equip;

/// What the equipment screens and the preview popups show of a piece: its
/// experience bar and its row description, both read from its level rows.
/// Static operations only; main thread.
class EquipStats {
public:
    /// The experience bar of a piece at its level.
    struct ExpBar {
        /// The filled part, (exp − base) / (top − base); 1 when the span is empty.
        float ratio = 0;
        /// "Lv.%d %d/%d" of the level, exp − base and top − base.
        std::string label;
    };
    /// base = allExp of the level's row (0 at level 0 or without the row),
    /// top = allExp of the next level's row, else the current row's.
    static ExpBar expBar(const Equip& piece);
    /// The piece's description template without its backslash-n pairs (with
    /// `lineBreaks`, each pair becomes a line break), with the first of each
    /// field marker ("<hp>", "<attack>", ...) filled from the level row of
    /// its id, star and level; markers stay without that row.
    static std::string description(const Equip& piece, bool lineBreaks = false);
};
