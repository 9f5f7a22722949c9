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
class GlyphLabel;
class Layer;
class Sprite;
class TextLabel;
}  // namespace eng
class Card;
class CardData;
class TableCardNode;

/// The small card face ("cardNode.ccbi") of card lists and of the battle:
/// the face of a configuration row or a player's card, the chosen mark, the
/// cool-down countdown of a hand card, the buff and defender animations, the
/// flying numbers and the shattering death of a table card.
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
    /// HP above this shows as kHiddenHp.
    static constexpr int kMaxShownHp = 999999;
    static constexpr const char* kHiddenHp = "??????";
    /// A remaining value above this flies its number but is not rolled.
    static constexpr int kMaxRolled = 99999;
    static constexpr float kDeathWaitSeconds = 0.4f;
    /// Flying-number types (FlyNumberInfo::getType).
    static constexpr int kFlyHp = 1;
    static constexpr int kFlyAttack = 2;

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
    /// The face of `data` with the attack, HP and cool-down of `level`
    /// (the level-up row's, else the configuration row's) and its badge.
    bool initLevelInfo(CardData* data, int level);
    /// The same face drawn as of `evolveStatus` whatever status the row
    /// carries; the row is not written (every face of that card shares it).
    bool initLevelInfo(CardData* data, int level, int evolveStatus);
    /// After an init: HP and attack of the defence mode (Nanban values).
    void initNanbanData();

    /// The chosen mark shown or hidden.
    void choose();
    void unchoose();
    /// The card has reached the table.
    void finishMove();
    /// The actions of one flying HP number (for the caller to run): the
    /// number, the HP label rolled to `remainValue`, and for a card on a
    /// table row whose HP ends below 1 a second action: its death.
    eng::List* playHpChange(int addValue, int remainValue, bool critical);
    /// The same for attack (no death).
    eng::List* playAttackChange(int addValue, int remainValue);
    /// The defender animation ("blade") on the defender sprite; the
    /// argument is not used.
    eng::Action* playDefenderEffect(int unused);
    /// The HP or attack label coloured by current / full value.
    void hpColor();
    void atkColor();
    /// The bounding box in world coordinates (touch hit-tests).
    eng::Rect cardRect() const;
    /// The widget hidden and a shatter of its face put in its place.
    void shatterEffect();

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
    /// The card back of initWithDataBack, or null.
    virtual eng::Sprite* getCardBack() const { return cardBack_; }
    /// The parts of the face (layout members; null when missing).
    virtual eng::Sprite* getCardBm() const { return _cardBm; }
    virtual eng::Sprite* getCardAvatar() const { return _cardAvatar; }
    virtual eng::Sprite* getCardFrame() const { return _cardFrame; }
    virtual eng::GlyphLabel* getCardNameLabel() const { return _cardNameLabel; }
    virtual eng::Sprite* getLevel() const { return _level; }
    virtual eng::Sprite* getSandClock() const { return _sandClock; }
    virtual eng::GlyphLabel* getHpLabel() const { return _hpLabel; }
    virtual eng::GlyphLabel* getAttackLabel() const { return _attackLabel; }
    virtual eng::GlyphLabel* getLevelLabel() const { return _levelLabel; }
    virtual eng::Sprite* getSuitSprite() const { return _suitSprite; }
    virtual eng::TextLabel* getFaceLabel() const { return _faceLabel; }
    virtual eng::TextLabel* getBuffLabel() const { return _buffLabel; }
    virtual eng::Node* getEffectNode() const { return _effectNode; }
    virtual eng::Sprite* getChooseCardEffect() const { return _chooseCardEffect; }

    eng::Sprite* _cardBm = nullptr;
    eng::Sprite* _cardFrame = nullptr;
    eng::Sprite* _cardAvatar = nullptr;
    eng::GlyphLabel* _cardNameLabel = nullptr;
    eng::Sprite* _level = nullptr;
    eng::GlyphLabel* _levelLabel = nullptr;
    eng::Sprite* _sandClock = nullptr;
    eng::Layer* _maskLayer = nullptr;
    eng::Sprite* _cdIcon = nullptr;
    eng::Sprite* _suitSprite = nullptr;
    eng::TextLabel* _faceLabel = nullptr;
    eng::GlyphLabel* _hpLabel = nullptr;
    eng::GlyphLabel* _attackLabel = nullptr;
    eng::TextLabel* _buffLabel = nullptr;
    eng::Node* _effectNode = nullptr;
    eng::Sprite* _chooseCardEffect = nullptr;

private:
    void resetCdIcon();
    /// The face of `data` drawn as of `evolveStatus` (the row is not
    /// written: it is shared by every face of that card).
    void drawFace(CardData* data, int evolveStatus);
    /// The badge shown, the hourglass hidden.
    void showLevelBadge();
    void showPlayableGlow();
    /// One flying number: the label's action (with the roll) and, for a
    /// death, the card's.
    eng::List* playFlyNumber(int type, int addValue, int remainValue, bool critical);
    /// The death on the stepped clock: shatter, wait, into the tomb.
    eng::Action* deathAction();

    eng::CharMapLabel* cdTurnLabel_ = nullptr;
    eng::Sprite* cardBack_ = nullptr;
    /// The suit symbol's layout place (suits 5 and 6 stand higher).
    eng::Point suitHome_;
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
