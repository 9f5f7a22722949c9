#pragma once
// A layer under the arena popups that counts the touches reaching it, so a
// test can tell a swallowed touch from one that fell through.
#include "engine/scene/Layer.h"

namespace eng::test {

/// Claims every touch at the default priority and counts them.
class ArenaTouchFloor : public eng::Layer {
public:
    static ArenaTouchFloor* create() { return eng::make<ArenaTouchFloor>(); }
    bool init()
    {
        if (!eng::Layer::init()) return false;
        setTouchMode(eng::TouchMode::OneByOne);
        setTouchEnabled(true);
        return true;
    }
    bool ccTouchBegan(eng::Touch*) override
    {
        ++touches;
        return true;
    }
    int touches = 0;
};

}  // namespace eng::test
