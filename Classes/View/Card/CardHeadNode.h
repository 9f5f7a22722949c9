#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"
#include "models/Card.h"
#include "models/CardData.h"

namespace eng {
class ColorLayer;
class Menu;
class PictureItem;
class Sprite;
class TextLabel;
}  // namespace eng

/// The round head icon of a card or a player ("cardHeadNode.ccbi"): the
/// head picture, its evolve tag and its level; a tap on a card head opens
/// the card's detail or the reinforcement choice. Reference-counted; owned
/// by its parent.
class CardHeadNode : public eng::Node,
                     public eng::MemberAssigner,
                     public eng::SelectorResolver,
                     public eng::NodeLoadedListener {
public:
    /// `eventType`: what a tap does.
    static constexpr int kTapCardDetail = 1;
    static constexpr int kTapReinforce = 2;
    static constexpr int kTapCardData = 3;

    static CardHeadNode* create() { return eng::make<CardHeadNode>(); }
    bool init() { return eng::Node::init(); }

    /// The head of a player's card: its picture "%d_head.png" and evolve
    /// tag, "Lv.%d" (hidden for a reinforcement tap), the menu at
    /// `touchPriority` unless 0. False when the card has no config row.
    bool initWithCard(Card* card, int eventType, int touchPriority);
    bool initWithCard(Card* card, int eventType) { return initWithCard(card, eventType, 0); }
    bool initWithCard(Card* card) { return initWithCard(card, kTapCardDetail); }
    /// A role's head: a negative `headPic` shows "player_%d.png" of its
    /// absolute value, another "%d_head.png"; "Lv.%d"; no menu, no frame.
    bool init4PlayerHead(int headPic, int level);
    /// The tap: the detail of the card (or of its config row), or the
    /// main scene's reinforcement choice.
    void onClickHead(eng::Object* sender);

    /// Removes the sprite's children and, for evolve status 1, 2 or 3,
    /// adds the tag "head_tag_80.png", "head_tag_81.png" or
    /// "head_tag_82.png" at its origin.
    static void addEvolveIcon(eng::Sprite* sprite, int evolveStatus);
    /// For 1, 2 or 3 the sprite shows that tag and is visible; else hidden.
    static void changeEvolveIcon(eng::Sprite* sprite, int evolveStatus);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    virtual Card* getCard() const { return card_.get(); }
    virtual void setCard(Card* value) { card_ = value; }
    virtual CardData* getCardData() const { return cardData_.get(); }
    virtual void setCardData(CardData* value) { cardData_ = value; }
    virtual int getEventType() const { return eventType_; }
    virtual void setEventType(int value) { eventType_ = value; }

    eng::Menu* _headMenu = nullptr;
    eng::PictureItem* _cardAvatarItem = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::Sprite* _levelBg = nullptr;
    eng::Sprite* _cardAvatar = nullptr;
    eng::Sprite* _evolveIcon = nullptr;
    eng::Sprite* _avatarFrame = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Sprite* _cdIcon = nullptr;

private:
    void hideCdNoAction();

    eng::Ref<Card> card_;
    eng::Ref<CardData> cardData_;
    int eventType_ = kTapCardDetail;
};

using CardHeadNodeLoader = eng::NodeLoaderFor<CardHeadNode>;
