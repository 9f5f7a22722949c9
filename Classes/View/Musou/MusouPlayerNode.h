#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class MusouPlayer;

/// A row of a cleared tower's positions ("musouPlayerNode.ccbi", 320 x 55):
/// the holder's head and name (or the free-position picture), the position's
/// name and the holder's reward icon with its value. Reference-counted;
/// owned by the positions screen's row holder.
class MusouPlayerNode : public eng::Node, public eng::MemberAssigner {
public:
    static MusouPlayerNode* create() { return eng::make<MusouPlayerNode>(); }
    bool init() { return eng::Node::init(); }

    /// Gives `sprite` the icon of reward `type` (from the "sign.plist" sheet)
    /// at its scale; false, with the sprite untouched, for a type without one.
    [[nodiscard]] static bool showRewardIcon(eng::Sprite* sprite, int type);

    /// Shows position `position` (1 to 3) held by `holder`, or free for null.
    void initWithMusouPlayer(MusouPlayer* holder, int position);
    /// The holder's reward icon and value; nothing without a reward record.
    void showNewReward(MusouPlayer* holder);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    // Layout members: children of this row, owned by it.
    eng::Node* _headPlaceholder = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _posDescLabel = nullptr;
    eng::Sprite* _techSprite = nullptr;
    eng::TextLabel* _techPointLabel = nullptr;
    eng::Sprite* _pieceSprite1 = nullptr;
    eng::TextLabel* _pieceCountLabel1 = nullptr;
    eng::Sprite* _pieceSprite2 = nullptr;
    eng::TextLabel* _pieceCountLabel2 = nullptr;
};

using MusouPlayerNodeLoader = eng::NodeLoaderFor<MusouPlayerNode>;
