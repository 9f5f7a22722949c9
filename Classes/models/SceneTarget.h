#pragma once

/// The scenes the transition scene can open (`ClearController`'s target id),
/// numbered as the scene switch and the saved pages know them. The models
/// name them through `SceneHooks::switchScene`, the scenes directly.
struct SceneTarget {
    enum Id {
        kTitle = 1,
        kLogin = 2,
        kCreatePlayer = 3,
        kMainGame = 4,
        kBattle = 5,
        kDungeon = 6,
        kMusou = 7,
    };
};
