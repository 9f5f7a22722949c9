#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/Battle/TableCardNode.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class GlyphLabel;
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace eng
class Card;
class Player;

/// The battle screen of the battle scene ("battleLayer.ccbi"), as far as
/// the session side and the tutorial need it: its skip button comes back
/// when a wait gave up ("timeout"), a battle decided without playback
/// ("got11") shows the result screen, and it answers the time-out alert on
/// the battle scene. It holds the own hand and table row as cards: up to
/// five hand cards are chosen onto the row, and the turn is handed in with
/// request 501. The tutorial's presses choose hand cards ("guide6", "guide7",
/// "guide54", "guide1001", "guide1002"), take the fourth back ("guide1003"),
/// hand in the turn ("guide8", "guide32") and start automatic play
/// ("guide35"). Reference-counted; owned by the battle scene.
class BattleLayer : public eng::Layer,
                    public AlertBoxDelegate,
                    public eng::MemberAssigner,
                    public eng::SelectorResolver,
                    public eng::NodeLoadedListener {
public:
    static BattleLayer* create() { return eng::make<BattleLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~BattleLayer() override;

    /// Cards that may be chosen in one turn; hand cards laid out.
    static constexpr int kMaxChosen = 5;
    static constexpr int kMaxHand = 10;

    /// Localises the texts, takes touches, takes the own hand from the
    /// battle and observes "timeout", "got11" and the tutorial's presses.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// The turn-over and automatic-play buttons.
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// OK of the time-out alert: the session ends (back to the title scene).
    void onClickAlertOK() override;
    /// "timeout": the skip button is usable again and no skip is pending.
    void processTimeout(eng::Object* unused);
    /// "got11": the battle scene shows the result of the battle.
    void doGotBattleResult(eng::Object* unused);

    /// The tutorial's choices of the hand cards at index 0 to 4, each only
    /// when the hand holds that many; and the take-back of the fourth.
    void doGuideCard1st(eng::Object* sender);
    void doGuideCard2nd(eng::Object* sender);
    void doGuideCard3rd(eng::Object* sender);
    void doGuideCard4th(eng::Object* sender);
    void doGuideCard5th(eng::Object* sender);
    void doGuideUnCard4th(eng::Object* sender);
    /// The tutorial's closing talk: the turn is handed in.
    void doGuideTalkOk(eng::Object* sender);
    /// Hands in the turn (a button press when `sender` is given): the ready
    /// reinforcements join the row, then the row is sent.
    void onClickTurnOver(eng::Object* sender);
    /// Switches on automatic play for the rest of the battle.
    void onClickAuto(eng::Object* sender);

    /// The own hand, from the first ten cards of `player`'s battle group.
    void initPlayerHandCard(Player* player);
    /// A hand card goes onto the own row (at most five a turn).
    void chooseCard(Card* card);
    /// A chosen card goes back into the hand.
    void unchooseCard(Card* card);
    /// The chosen cards leave the hand and the row is sent.
    void sendTurnOverData();
    /// The start of the next own turn: tutorial stops, then automatic play
    /// chooses and hands in by itself.
    void autoNextTurn();
    /// Buttons usable, unless automatic play runs.
    void enableMenu();

    eng::List* getMyHandCardList() const { return myHandCardList_.get(); }
    eng::List* getMyTableCardList() const { return myTableCardList_.get(); }
    eng::List* getChosenCardList() const { return chosenCardList_.get(); }
    int getChosenCount() const { return chosenCount_; }
    bool getIsTurnSent() const { return isTurnSent_; }
    bool getIsAutoMode() const { return isAutoMode_; }
    virtual int getCurTurn() const { return curTurn_; }
    virtual void setCurTurn(int value) { curTurn_ = value; }

    /// The own and the opponent's table row ("tableCardNode.ccbi"), made
    /// on load into their placeholders.
    virtual TableCardNode* getMyTableCardNode() const { return myTableCardNode_.get(); }
    virtual TableCardNode* getOppTableCardNode() const { return oppTableCardNode_.get(); }

    /// Death: a tomb widget ("cardNode.ccbi", dead face) under the tomb of
    /// the card's side, its table widget off its row. With a replacing
    /// table widget the card lives on that one; otherwise it dies. Either
    /// way the tomb widget is recorded as its deadCard.
    void addDeadCard(Card* card);

    /// A skip request is pending.
    virtual bool getIsSkipping() const { return isSkipping_; }
    virtual void setIsSkipping(bool value) { isSkipping_ = value; }

    // Layout members (plain references into the layout tree).
    eng::Sprite* _terrain = nullptr;
    eng::Sprite* _myAvatar = nullptr;
    eng::Sprite* _oppAvatar = nullptr;
    eng::Node* _myHpPlaceholder = nullptr;
    eng::Node* _oppHpPlaceholder = nullptr;
    eng::Node* _myHpLabel = nullptr;
    eng::Node* _oppHpLabel = nullptr;
    eng::Node* _myMaxHpLabel = nullptr;
    eng::Node* _oppMaxHpLabel = nullptr;
    eng::Node* _oppSlashLabel = nullptr;
    eng::Node* _oppHideHpLabel = nullptr;
    eng::TextLabel* _myNameLabel = nullptr;
    eng::TextLabel* _oppNameLabel = nullptr;
    eng::Node* _myLvLabel = nullptr;
    eng::Node* _oppLvLabel = nullptr;
    eng::Node* _myHpNode = nullptr;
    eng::Node* _oppHpNode = nullptr;
    eng::GlyphLabel* _myHpFlyLabel = nullptr;
    eng::GlyphLabel* _oppHpFlyLabel = nullptr;
    eng::Node* _myTechNode = nullptr;
    eng::Sprite* _myTechIcon = nullptr;
    eng::TextLabel* _myTechLabel = nullptr;
    eng::Sprite* _myTechBg = nullptr;
    eng::Node* _turnPlaceholder = nullptr;
    eng::Node* _myHandCardNode = nullptr;
    eng::Node* _oppHandCardNode = nullptr;
    eng::Node* _myTableCardPlaceholder = nullptr;
    eng::Node* _oppTableCardPlaceholder = nullptr;
    eng::MenuItem* _nextTurnMenuItem = nullptr;
    eng::MenuItem* _turnOverMenuItem = nullptr;
    eng::MenuItem* _autoMenuItem = nullptr;
    eng::MenuItem* _skipMenuItem = nullptr;
    eng::MenuItem* _speedUpMenuItem = nullptr;
    eng::Node* _lightMenuNode = nullptr;
    eng::Sprite* _nextTurnLight = nullptr;
    eng::Sprite* _turnOverLight = nullptr;
    eng::Sprite* _autoLight = nullptr;
    eng::Sprite* _skipLight = nullptr;
    eng::Node* _reinforceHeadNode = nullptr;
    eng::Node* _reinforceTalkNode = nullptr;
    eng::TextLabel* _reinforceTalkLabel = nullptr;
    eng::Sprite* _reinforceTalkBg = nullptr;
    eng::Node* _downTombNode = nullptr;
    eng::Node* _upTombNode = nullptr;
    eng::Node* _extraTipNode = nullptr;
    eng::TextLabel* _extraTipLabel = nullptr;
    eng::Node* _extraButtonTipNode = nullptr;
    eng::TextLabel* _extraButtonTipLabel = nullptr;

private:
    void guideChoose(std::size_t index);
    /// A tutorial stop at the start of a turn put an overlay up.
    bool tutorialStops();

    /// A table row read from its layout into `placeholder`, told this layer.
    TableCardNode* makeTableRow(eng::Node* placeholder);

    bool isSkipping_ = false;
    eng::Ref<TableCardNode> myTableCardNode_;
    eng::Ref<TableCardNode> oppTableCardNode_;
    eng::Ref<eng::List> myHandCardList_;
    eng::Ref<eng::List> myTableCardList_;
    eng::Ref<eng::List> chosenCardList_;
    int chosenCount_ = 0;
    int curTurn_ = 0;
    bool isOnMoving_ = false;
    bool isTurnSent_ = false;
    bool isAutoMode_ = false;
    bool isMenuUnlit_ = false;
    bool isNextTurnEnabled_ = false;
    bool isTurnOverEnabled_ = false;
    bool isAutoEnabled_ = false;
};

using BattleLayerLoader = eng::LayerLoaderFor<BattleLayer>;
