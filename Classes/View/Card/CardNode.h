#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"
#include "models/CardWidget.h"

namespace eng {
class Action;
class CharMapLabel;
class Layer;
class Sprite;
class TextLabel;
}  // namespace eng
class Card;
class CardData;
class TableCardNode;

/// The small card face ("cardNode.ccbi") of card lists and of the battle,
/// as far as the battle records drive it: the chosen mark, the cool-down
/// countdown of a hand card and the buff animations of a table card.
/// Reference-counted; owned by its parent (its card refers to it without
/// retaining it).
class CardNode : public eng::Node,
                 public eng::MemberAssigner,
                 public eng::SelectorResolver,
                 public eng::NodeLoadedListener,
                 public CardWidget {
public:
    static constexpr float kCdPopSeconds = 0.1f;
    static constexpr float kCdPopScale = 0.2f;
    static constexpr float kCdTurnSeconds = 0.2f;
    /// Table slots below this one are in the row's first window.
    static constexpr int kShownOnRow = 5;

    static CardNode* create() { return eng::make<CardNode>(); }
    bool init() { return eng::Node::init(); }

    /// The init operations: a screen reads "cardNode.ccbi" and calls one.
    /// The card face from a configuration row.
    bool initWithDataConfCard(CardData* data);
    /// A player's card: the face and the card's own values.
    bool initWithDataBase(Card* card);
    /// The card on the battle table, in a card-group slot or a line-up.
    bool initWithDataTable(Card* card);
    /// An own hand card (cool-down mask or playable glow; scale 0.8).
    bool initWithDataHand(Card* card);
    /// An opponent's hand card (scale 0.8).
    bool initWithDataOppHand(Card* card);
    /// The card back (scale 0.7).
    bool initWithDataBack(Card* card);
    /// The card in the tomb (scale 0.7, greyscale).
    bool initWithDataDead(Card* card);

    /// One step of the cool-down countdown, run here: for turns above 0
    /// the number pops to the new value and the hourglass turns half a
    /// round; for 0 the cool-down parts shrink away and the playable glow
    /// blinks for ever (1 s, opacity 150 to 255).
    void playCdAction(int turns) override;
    /// For each buff id (integer objects) whose effect row has an animation:
    /// the animation's node, tagged with the effect id, under the effect
    /// node. Returns one action that starts them all, or null.
    eng::Action* showBuffEffect(eng::List* buffIds) override;
    /// Returns one action that removes the animations of those buff ids,
    /// or null when none is shown.
    eng::Action* hideBuffEffect(eng::List* buffIds) override;
    /// The cool-down parts shown (the card must wait).
    void showCdMask();
    /// The cool-down parts hidden at once.
    void hideCdNoAction();
    /// The cool-down parts shrink away in 0.1 s, then hide.
    void hideCdMask();

    eng::Object* widgetObject() override { return this; }
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Plain flag of the battle scene: the card is chosen this turn.
    virtual bool getIsChoose() const { return isChoose_; }
    void setIsChoose(bool value) override { isChoose_ = value; }
    /// The battle table row that holds the widget, or null (not retained:
    /// reads null once the row is gone).
    virtual TableCardNode* getTableNode() const { return tableNode_.get(); }
    virtual void setTableNode(TableCardNode* value);
    /// The player's card drawn, or null (not retained).
    virtual Card* getCard() const { return card_.get(); }
    virtual void setCard(Card* value);
    /// The configuration row drawn, or null (not retained).
    virtual CardData* getCardData() const { return cardData_.get(); }
    virtual void setCardData(CardData* value);
    /// The table slot; a slot of 4 or less is shown (a row shows five).
    virtual int getTableIndex() const { return tableIndex_; }
    virtual void setTableIndex(int value)
    {
        tableIndex_ = value;
        isShow_ = value < kShownOnRow;
    }
    /// Plain flags and points of the battle scene.
    virtual bool getIsShow() const { return isShow_; }
    virtual void setIsShow(bool value) { isShow_ = value; }
    virtual const eng::Point& getTargetPos() const { return targetPos_; }
    virtual void setTargetPos(const eng::Point& value) { targetPos_ = value; }
    virtual const eng::Point& getHandInitPos() const { return handInitPos_; }
    virtual void setHandInitPos(const eng::Point& value) { handInitPos_ = value; }
    virtual bool getIsMove() const { return isMove_; }
    virtual void setIsMove(bool value) { isMove_ = value; }
    /// The cool-down number (made on load).
    virtual eng::CharMapLabel* getCdTurnLabel() const { return cdTurnLabel_; }

    eng::Sprite* _cardBm = nullptr;
    eng::Sprite* _cardFrame = nullptr;
    eng::Sprite* _cardAvatar = nullptr;
    eng::Node* _cardNameLabel = nullptr;
    eng::Sprite* _level = nullptr;
    eng::Node* _levelLabel = nullptr;
    eng::Sprite* _sandClock = nullptr;
    eng::Layer* _maskLayer = nullptr;
    eng::Sprite* _cdIcon = nullptr;
    eng::Sprite* _suitSprite = nullptr;
    eng::TextLabel* _faceLabel = nullptr;
    eng::Node* _hpLabel = nullptr;
    eng::Node* _attackLabel = nullptr;
    eng::TextLabel* _buffLabel = nullptr;
    eng::Node* _effectNode = nullptr;
    eng::Sprite* _chooseCardEffect = nullptr;

private:
    void resetCdIcon();

    eng::CharMapLabel* cdTurnLabel_ = nullptr;
    eng::Sprite* defender_ = nullptr;
    bool isChoose_ = false;
    eng::WeakRef<TableCardNode> tableNode_;
    eng::WeakRef<Card> card_;
    eng::WeakRef<CardData> cardData_;
    int tableIndex_ = 0;
    bool isShow_ = false;
    eng::Point targetPos_;
    eng::Point handInitPos_;
    bool isMove_ = false;
};

using CardNodeLoader = eng::NodeLoaderFor<CardNode>;
