#pragma once
#include "engine/ui/EditBox.h"

/// The text field of the guild search and the guild creation: the
/// "shuzikuang.png" frame, the game font at 12 in black (hint too), the
/// hint "editBox_info_2", at most 30 characters, the "done" return key.
/// Static operations only; main thread.
class GuildNameBox {
public:
    static constexpr int kMaxLength = 30;

    /// A new field `width` wide reporting to `delegate`.
    static eng::EditBox* create(float width, eng::EditBoxDelegate* delegate);
};
