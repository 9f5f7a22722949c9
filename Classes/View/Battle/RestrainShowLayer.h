#pragma once
#include "engine/scene/Layer.h"

/// The battle's restraint help picture over a dark cover; no control of the
/// battle scene opens it. Once added with its touch on, it swallows every
/// touch (priority -146) and removes itself when the first one ends.
/// Reference-counted; owned by its parent.
class RestrainShowLayer : public eng::Layer {
public:
    static constexpr int kTouchPriority = -146;

    static RestrainShowLayer* create() { return eng::make<RestrainShowLayer>(); }
    bool init();

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;
};
