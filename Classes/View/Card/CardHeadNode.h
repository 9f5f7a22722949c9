#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"

namespace eng {
class ColorLayer;
class Menu;
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace eng

/// The round head icon of a card, a player or a reward, read from
/// "cardHeadNode.ccbi". Here only its player form (the saved roles of the
/// login screen). Reference-counted; owned by its parent.
class CardHeadNode : public eng::Node,
                     public eng::MemberAssigner,
                     public eng::SelectorResolver,
                     public eng::NodeLoadedListener {
public:
    static CardHeadNode* create() { return eng::make<CardHeadNode>(); }
    bool init() { return eng::Node::init(); }

    /// A role's head: a negative `headPic` shows the avatar picture
    /// "player_%d.png" of its absolute value, any other value the card head
    /// "%d_head.png"; the level as "Lv.%d"; no menu, frame or cool-down.
    bool init4PlayerHead(int headPic, int level);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    eng::Menu* _headMenu = nullptr;
    eng::MenuItem* _cardAvatarItem = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::Sprite* _levelBg = nullptr;
    eng::Sprite* _cardAvatar = nullptr;
    eng::Sprite* _evolveIcon = nullptr;
    eng::Sprite* _avatarFrame = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Sprite* _cdIcon = nullptr;

private:
    void hideCdNoAction();
};

using CardHeadNodeLoader = eng::NodeLoaderFor<CardHeadNode>;
