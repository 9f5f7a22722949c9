#pragma once
#include <string>

/// The battlefield picture and the opponent's picture of a battle type,
/// read from the models that hold the opponent of that type. A record that
/// is not held (no current friend, report, DLD entry, Nanban or monster
/// row) gives no picture and no badge, so the avatar keeps its layout
/// picture. Main thread.
struct BattlePicture {
    /// Sprite frame of the battlefield; empty: the layout's stays.
    std::string terrain;
    /// The picture id ("%d_head.png"); 0 when no record gave one.
    int pictureId = 0;
    /// Evolve status for the badge; 0 draws none.
    int evolve = 0;
    /// The badge goes on the avatar that shows the picture (else on the
    /// upper avatar).
    bool badgeFollowsPicture = false;

    /// What battle type `battleType` shows, from the models as they are now.
    static BattlePicture ofBattleType(int battleType);
    /// The picture's file name, or empty without a picture id.
    std::string pictureFile() const;
};
