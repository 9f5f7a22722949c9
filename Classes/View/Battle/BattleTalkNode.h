#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class ColorLayer;
class Sprite;
class TextLabel;
}  // namespace eng
class TalkData;

/// One line of a battle talk ("battleTalkNode.ccbi"): a portrait, a name
/// and the text, on the player's side (left) or the other side (right), with
/// a mask that darkens it once newer lines came. Reference-counted; owned by
/// the talk layer.
class BattleTalkNode : public eng::Node, public eng::MemberAssigner {
public:
    /// `side` of a line the player's side speaks.
    static constexpr int kPlayerSide = 1;

    static BattleTalkNode* create() { return eng::make<BattleTalkNode>(); }
    bool init() { return eng::Node::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Fills the line: the set of its side shown, the card's portrait and
    /// name (the player's own for card 0), the text; then slides it in from
    /// its side's edge to the middle in 0.1 s.
    void initWithTalkData(TalkData* line);
    /// Darkens the line.
    void showMask();

    eng::Sprite* _talkBg = nullptr;
    eng::Sprite* _playerAvatar = nullptr;
    eng::Sprite* _playerAvatarFrame = nullptr;
    eng::Sprite* _playerNameBg = nullptr;
    eng::TextLabel* _playerNameLabel = nullptr;
    eng::TextLabel* _playerTalkLabel = nullptr;
    eng::Sprite* _npcAvatar = nullptr;
    eng::Sprite* _npcAvatarFrame = nullptr;
    eng::Sprite* _npcNameBg = nullptr;
    eng::TextLabel* _npcNameLabel = nullptr;
    eng::TextLabel* _npcTalkLabel = nullptr;
    eng::ColorLayer* _mask = nullptr;
};

using BattleTalkNodeLoader = eng::NodeLoaderFor<BattleTalkNode>;
