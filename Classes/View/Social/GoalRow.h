#pragma once
#include <string>

class ActiveReward;
class ApplyTrophyReward;
class SocialFriendUnitNode;
class TrophyReward;

/// What a goal row of the trophy and invitation screens shows on a
/// "socialFriendUnitNode.ccbi" row (320 x 55): the name, "desc done/goal"
/// with the progress capped at the goal, the plain background and the
/// claimable mark on a claimable row (the grey one otherwise), and the
/// goal's picture. Plain value; main thread.
struct GoalRow {
    std::string name;
    std::string desc;
    int progress = 0;
    int goal = 0;
    bool claimable = false;
    /// The picture frame; empty keeps the layout's picture.
    std::string picture;

    /// A daily task ("jiangli_0%d.png" of its picture number).
    static GoalRow ofTask(const ActiveReward& task);
    /// A trophy or level mission ("chengjiu_%02d.png" of its row's picture).
    static GoalRow ofTrophy(const TrophyReward& trophy);
    /// An invitation achievement ("chengjiu_%02d.png" of its row's picture).
    static GoalRow ofInvitation(const ApplyTrophyReward& invitation);

    /// Fills `row` (null-safe, and each member the layout bound).
    void showOn(SocialFriendUnitNode* row) const;
};
