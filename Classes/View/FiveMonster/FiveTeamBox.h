#pragma once
#include "engine/ui/EditBox.h"

/// The text fields of the tournament's team screens: the "shuzikuang.png"
/// frame, the game font at 12 in black (hint too), at most 30 characters,
/// the "done" return key; size, hint and keyboard by the field's use.
/// Static operations only; main thread.
class FiveTeamBox {
public:
    static constexpr int kMaxLength = 30;

    enum class Use {
        /// The creation's team name: 220 x 24, "editBox_info_10".
        TeamName,
        /// The creation's join key: 120 x 20, "editBox_info_11", number keypad.
        NewKey,
        /// The search's team id: 160 x 24, "editBox_info_12".
        TeamId,
        /// The key popup's join key: 160 x 24, "editBox_info_7".
        JoinKey,
    };

    /// A new field for `use` reporting to `delegate`.
    static eng::EditBox* create(Use use, eng::EditBoxDelegate* delegate);
};
