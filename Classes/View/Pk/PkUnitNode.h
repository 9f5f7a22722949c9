#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class Friend;

/// A row that shows another player of the PK lists ("pkUnitNode.ccbi",
/// 320 x 55): name, level, win rate, rank, battles fought and the head of
/// the player's card with its evolve tag. Reference-counted; owned by its
/// table cell.
class PkUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static PkUnitNode* create() { return eng::make<PkUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `player`: "Lv.%d", the win rate ("0%" before any battle), the
    /// rank and battle-count texts, the head picture when it exists. True;
    /// nothing changes for no player.
    bool initWithFriend(Friend* player);
    /// Shows `player` in a shop or boss ranking: head, name, level, rank and
    /// "text_info_98" followed by its score, with the win rate, the battle
    /// count and the mark hidden. True; nothing changes for no player.
    bool initWithFriendInMysteryShop(Friend* player);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    virtual eng::TextLabel* getNameLabel() const { return _nameLabel; }
    virtual void setNameLabel(eng::TextLabel* value) { _nameLabel = value; }
    virtual eng::TextLabel* getLevelLabel() const { return _levelLabel; }
    virtual void setLevelLabel(eng::TextLabel* value) { _levelLabel = value; }
    virtual eng::TextLabel* getWinLabel() const { return _winLabel; }
    virtual void setWinLabel(eng::TextLabel* value) { _winLabel = value; }
    virtual eng::TextLabel* getRankLabel() const { return _rankLabel; }
    virtual void setRankLabel(eng::TextLabel* value) { _rankLabel = value; }
    virtual eng::TextLabel* getCntLabel() const { return _cntLabel; }
    virtual void setCntLabel(eng::TextLabel* value) { _cntLabel = value; }
    virtual eng::TextLabel* getOther1Label() const { return _other1Label; }
    virtual void setOther1Label(eng::TextLabel* value) { _other1Label = value; }
    virtual eng::Sprite* getCardAvatar() const { return _cardAvatar; }
    virtual void setCardAvatar(eng::Sprite* value) { _cardAvatar = value; }
    virtual eng::Sprite* getPkIcon() const { return _pkIcon; }
    virtual void setPkIcon(eng::Sprite* value) { _pkIcon = value; }

    // Layout members: children of this row, owned by it.
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::TextLabel* _winLabel = nullptr;
    eng::TextLabel* _rankLabel = nullptr;
    eng::TextLabel* _cntLabel = nullptr;
    eng::TextLabel* _other1Label = nullptr;
    eng::Sprite* _cardAvatar = nullptr;
    eng::Sprite* _pkIcon = nullptr;
};

using PkUnitNodeLoader = eng::NodeLoaderFor<PkUnitNode>;
