#pragma once

class BuffEffectBaseNode;

/// Maps an animation number of a buff's effect row to its animation node.
/// Static operations only; main thread.
class BuffEffectFactory {
public:
    /// The node of BuffEffect1Node..BuffEffect8Node for 1-8 (autoreleased);
    /// null for any other number (that buff shows no animation).
    static BuffEffectBaseNode* getBuffEffect(int res);
};
