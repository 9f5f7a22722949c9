#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class Friend;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// The row of the player and reward lists ("socialFriendUnitNode.ccbi",
/// 320 x 55): friends, requests, guild members and applicants, the mailbox,
/// trophies, tasks, invitations and event rewards. Each list fills the
/// members it uses; the row shows nothing on load. The members from
/// `_timeLabel2` on are bound but filled by no list. Reference-counted;
/// owned by its table cell.
class SocialFriendUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static SocialFriendUnitNode* create() { return eng::make<SocialFriendUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Fills the row of a friend request (`withSearchId` false) or a friend:
    /// last-online time, level, name and the head of the player's card (the
    /// layout's picture stays when the head cannot load); a friend's row also
    /// shows "ID:" and the search id.
    void showFriend(Friend* player, bool withSearchId);
    /// Reports each member the layout lacks (the member stays null).
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    virtual eng::TextLabel* getNameLabel() const { return _nameLabel; }
    virtual void setNameLabel(eng::TextLabel* value) { _nameLabel = value; }
    virtual eng::TextLabel* getTimeLabel() const { return _timeLabel; }
    virtual void setTimeLabel(eng::TextLabel* value) { _timeLabel = value; }
    virtual eng::TextLabel* getLvLabel() const { return _lvLabel; }
    virtual void setLvLabel(eng::TextLabel* value) { _lvLabel = value; }
    /// The progress line of a task or reward row.
    virtual eng::TextLabel* getProLabel() const { return _proLabel; }
    virtual void setProLabel(eng::TextLabel* value) { _proLabel = value; }
    /// Hidden in the layout; the lists that use it show it.
    virtual eng::TextLabel* getIdLabel() const { return _idLabel; }
    virtual void setIdLabel(eng::TextLabel* value) { _idLabel = value; }
    virtual eng::Sprite* getAvatar() const { return _avatar; }
    virtual void setAvatar(eng::Sprite* value) { _avatar = value; }
    virtual eng::Sprite* getBg() const { return _bg; }
    virtual void setBg(eng::Sprite* value) { _bg = value; }
    /// The claimable mark of a reward row.
    virtual eng::Sprite* getStatus() const { return _status; }
    virtual void setStatus(eng::Sprite* value) { _status = value; }
    virtual eng::TextLabel* getTimeLabel2() const { return _timeLabel2; }
    virtual void setTimeLabel2(eng::TextLabel* value) { _timeLabel2 = value; }
    virtual eng::TextLabel* getProLabel2() const { return _proLabel2; }
    virtual void setProLabel2(eng::TextLabel* value) { _proLabel2 = value; }
    virtual eng::Sprite* getBgQX() const { return _bgQX; }
    virtual void setBgQX(eng::Sprite* value) { _bgQX = value; }
    virtual eng::Node* getTypeNode1() const { return _typeNode1; }
    virtual void setTypeNode1(eng::Node* value) { _typeNode1 = value; }
    virtual eng::Node* getTypeNode2() const { return _typeNode2; }
    virtual void setTypeNode2(eng::Node* value) { _typeNode2 = value; }
    virtual eng::TextLabel* getNameLabelQX() const { return _nameLabelQX; }
    virtual void setNameLabelQX(eng::TextLabel* value) { _nameLabelQX = value; }
    virtual eng::TextLabel* getTimeLabelQX() const { return _timeLabelQX; }
    virtual void setTimeLabelQX(eng::TextLabel* value) { _timeLabelQX = value; }
    virtual eng::TextLabel* getProLabelQX() const { return _proLabelQX; }
    virtual void setProLabelQX(eng::TextLabel* value) { _proLabelQX = value; }
    virtual eng::Sprite* getStatusQX() const { return _statusQX; }
    virtual void setStatusQX(eng::Sprite* value) { _statusQX = value; }
    virtual eng::TextLabel* getDescLabelQX() const { return _descLabelQX; }
    virtual void setDescLabelQX(eng::TextLabel* value) { _descLabelQX = value; }
    virtual eng::Node* getRewardNodeQX() const { return _rewardNodeQX; }
    virtual void setRewardNodeQX(eng::Node* value) { _rewardNodeQX = value; }

    // Layout members: nodes below this row, owned by it.
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _timeLabel = nullptr;
    eng::TextLabel* _lvLabel = nullptr;
    eng::TextLabel* _proLabel = nullptr;
    eng::TextLabel* _idLabel = nullptr;
    eng::Sprite* _avatar = nullptr;
    eng::Sprite* _bg = nullptr;
    eng::Sprite* _status = nullptr;
    eng::TextLabel* _timeLabel2 = nullptr;
    eng::TextLabel* _proLabel2 = nullptr;
    eng::Sprite* _bgQX = nullptr;
    eng::Node* _typeNode1 = nullptr;
    eng::Node* _typeNode2 = nullptr;
    eng::TextLabel* _nameLabelQX = nullptr;
    eng::TextLabel* _timeLabelQX = nullptr;
    eng::TextLabel* _proLabelQX = nullptr;
    eng::Sprite* _statusQX = nullptr;
    eng::TextLabel* _descLabelQX = nullptr;
    eng::Node* _rewardNodeQX = nullptr;
};

using SocialFriendUnitNodeLoader = eng::NodeLoaderFor<SocialFriendUnitNode>;
