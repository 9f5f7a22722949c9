#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/CardDetailDelegate.h"
#include "View/Card/CardHeadNode.h"
#include "engine/core/List.h"
#include "engine/draw/CharMapLabel.h"
#include "engine/draw/ProgressBar.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class Action;
class GlyphLabel;
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace eng
class Battle;
class BattleTurn;
class Card;
class CardNode;
class Player;
class BattleCard;
class SkillData;
class SkillEffectBaseNode;

/// The battle screen of the battle scene ("battleLayer.ccbi"): the two
/// participants with names, levels, hit-point bars and pictures, the
/// battlefield of the battle type, the two rows, hands and tombs, the turn
/// number and the reinforcement head, restored as saved for a resumed
/// battle; the hit-point changes the playback runs. Its skip button comes back
/// when a wait gave up ("timeout"), a battle decided without playback
/// ("got11") shows the result screen, and it answers the time-out alert on
/// the battle scene. It holds the own hand as card widgets and the chosen
/// row as cards: up to five hand cards are chosen onto the row, and the
/// turn is handed in with request 501. The tutorial's presses choose hand cards ("guide6", "guide7",
/// "guide54", "guide1001", "guide1002"), take the fourth back ("guide1003"),
/// hand in the turn ("guide8", "guide32") and start automatic play
/// ("guide35"). Reference-counted; owned by the battle scene.
class BattleLayer : public eng::Layer,
                    public AlertBoxDelegate,
                    public CardDetailDelegate,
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

    /// The set-up from the battle model: texts, turn number, bars, rows,
    /// participants, pictures, tombs, hands (fresh or resumed), the speed
    /// and the turn tip; observes "got11", "got0", "timeout" and the
    /// tutorial's presses; lightMenu after 5 s, or an automatic ending's
    /// start after 0.5 s.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// The turn-over, automatic-play, skip and speed buttons.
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

    /// The own hand widgets, from the first ten cards of `player`'s battle
    /// group (in a resumed battle only those of the saved hand), entered
    /// into the battle's card dictionary; then the reinforcement head.
    void initPlayerHandCard(Player* player);
    /// The opponent's hand as card backs on one line, by the same rule.
    void initOppHandCard(Player* player);
    /// A resumed battle's table row of `side` (1 own, -1 opponent): the
    /// saved cards laid down at once with their numbers and buffs; saved
    /// entries without a card are skipped.
    void initResumeTableCard(Player* player, int side);
    /// A resumed battle's tomb: the saved dead cards of `player` in it.
    void initResumeDeadCard(Player* player);
    /// The opponent's resumed hand needs nothing beyond initOppHandCard.
    void initOppResumeHandCard(Player* player);
    /// The own reinforcements: `init` takes them into the battle (resume
    /// rule), `next` counts their cool-downs down and drops the head of a
    /// played player reinforcement, `show` (re)draws the head.
    void updateReinfoceCd(bool init, bool next, bool show);
    /// End of a played turn pair: shows `turn`, counts the hand's
    /// cool-downs down and refreshes the reinforcements.
    void updateTurnInfo(int turn);
    /// The two steps of a hit-point change of `player` by `change`, to run
    /// one after the other: the number flies off `flyLabel` while `hpNode`
    /// shakes, then the bar and label move. The caller runs them.
    eng::List* genHpAction(eng::GlyphLabel* flyLabel, eng::Node* hpNode, Player* player, int change);
    /// genHpAction for the lower and the upper participant.
    eng::List* updateMyHp(int change);
    eng::List* updateOppHp(int change);
    /// The change on `label` ("+%d" green, "%d" red below 0), shown.
    void showHpChangeLabel(eng::GlyphLabel* label, int change);
    /// The label hidden and back where showHpChangeLabel found it.
    void hideHpChangeLabel(eng::GlyphLabel* label);

    /// Speed 2 or 3 (else 1) on the scheduler and the speed button, and
    /// kept in the main game model.
    void processBattleSpeed(int speed);
    /// The pulsing hint over the buttons the player may press.
    void lightMenu();
    /// The hint off for good (and its pending start cancelled); only the
    /// first call acts.
    void unlightMenu();
    /// An automatic ending plays itself: automatic play without a press.
    void playAutoEndBattle();
    /// "got0": with a battle left on the server the player is told and
    /// logged out by the alert; else an automatic ending plays on.
    void doReconnectSuccess(eng::Object* unused);
    /// A hand card flies onto the own row (at most five a turn); the combo
    /// preview and the buttons follow the choice.
    void chooseCard(Card* card);
    /// A chosen card flies back into the hand.
    void unchooseCard(Card* card);
    /// The chosen cards leave the hand, the rows slide back to their first
    /// slot and the own row is sent with request 501 (in an automatic
    /// ending the next stored turn plays 0.2 s later instead).
    void sendTurnOverData();
    /// The start of the next own turn: tutorial stops, then automatic play
    /// chooses and hands in by itself.
    void autoNextTurn();
    /// Buttons usable, unless automatic play runs.
    void enableMenu();

    eng::List* getChosenCardList() const { return chosenCardList_.get(); }
    int getChosenCount() const { return chosenCount_; }
    bool getIsTurnSent() const { return isTurnSent_; }
    bool getIsAutoMode() const { return isAutoMode_; }
    bool getIsMenuUnlit() const { return isMenuUnlit_; }
    /// The turn number (atlas label) and the two hit-point bars made on load.
    virtual eng::CharMapLabel* getTurnLabel() const { return turnLabel_.get(); }
    virtual eng::ProgressBar* getMyHp() const { return myHp_.get(); }
    virtual eng::ProgressBar* getOppHp() const { return oppHp_.get(); }
    /// The player reinforcement's head, or null (empty frame).
    CardHeadNode* getReinforceHead() const { return reinforceHead_.get(); }
    /// Tag of the pending lightMenu on this layer.
    static constexpr int kLightMenuTag = 0x710A;
    virtual int getCurTurn() const { return curTurn_; }
    virtual void setCurTurn(int value) { curTurn_ = value; }

    /// The own and the opponent's table row ("tableCardNode.ccbi"), made
    /// on load into their holder nodes.
    virtual TableCardNode* getMyTableCardNode() const { return myTableCardNode_.get(); }
    virtual TableCardNode* getOppTableCardNode() const { return oppTableCardNode_.get(); }

    // --- card moves on the field (BattleLayerField.cpp) -----------------
    /// Seconds of a card's flight between hand, table and tomb.
    static constexpr float kCardMoveSeconds = 0.2f;
    /// The own hand place of the n-th widget: five to a line, the first
    /// line at y 70.
    static eng::Point myHandSlot(int n);
    /// The opponent's hand place of the n-th widget (one line of backs).
    static eng::Point oppHandSlot(int n);
    /// The hand widgets (CardNode) in hand order.
    virtual eng::List* getMyHandCardList() const { return myHandCardList_.get(); }
    virtual void setMyHandCardList(eng::List* value) { myHandCardList_ = value; }
    virtual eng::List* getOppHandCardList() const { return oppHandCardList_.get(); }
    virtual void setOppHandCardList(eng::List* value) { oppHandCardList_ = value; }
    /// Own hand widgets at once in their places, which become their
    /// `handInitPos`.
    void reorderMyHandCard();
    /// The opponent's hand widgets at once in their places.
    void reorderOppHandCard();
    /// Both rows close their gaps now; the longer of their durations.
    float reorderTableCard();
    /// Both rows' slides to show slot `index`, together; the rows' shown
    /// windows change now. Run by the caller.
    eng::Action* moveTable(int index);
    /// moveTable(0).
    eng::Action* moveBackTable();
    /// The table widget lies in the shown window of its side's row.
    bool checkCardIsShow(const CardNode* widget) const;
    /// The lay-downs of the opponent's hand cards the turn plays (each
    /// then taking its back widget off), for the caller to run together;
    /// the cards count as played at once.
    eng::List* oppPutCard(BattleTurn* turn);
    /// The hand widget off the screen and out of its side's hand; its card
    /// played.
    void removeHandCard(CardNode* widget);
    /// Build time of a return from the tomb to the table: a second, hidden
    /// table widget registered on the row; the card played, no cool-down.
    void readyAddTableCardFromTomb(Card* card);
    /// The return from the tomb to the table runs: the tomb widget goes,
    /// the card flies from its side's tomb to its slot.
    void addTableCardFromTomb(Card* card);
    /// The return from the table to the hand runs (own card: one more turn
    /// to wait).
    void addHandCardFromTable(Card* card);
    /// End of that flight: the table widget leaves its row; a fighting
    /// card's hand widget shows.
    void callbackHandCardFromTable(CardNode* tableWidget);
    /// The return from the tomb to the hand runs: half the cool-down (own
    /// card: plus one).
    void addHandCardFromTomb(Card* card);

    /// Death: a tomb widget ("cardNode.ccbi", dead face) under the tomb of
    /// the card's side, its table widget off its row. With a replacing
    /// table widget the card lives on that one, with the hit points its
    /// return gave it; otherwise it dies. Either
    /// way the tomb widget is recorded as its deadCard.
    void addDeadCard(Card* card);

    /// A skip request is pending.
    virtual bool getIsSkipping() const { return isSkipping_; }
    virtual void setIsSkipping(bool value) { isSkipping_ = value; }

    // Skill effects on the field.
    /// Where `readySkillEffect` puts an effect: where it already stands,
    /// at the opponent's tomb or at the own tomb.
    enum SkillEffectMode { kSkillEffectInPlace = 0, kSkillEffectAtUpTomb = 1, kSkillEffectAtDownTomb = 2 };
    /// The action showing `skill`'s effect on `battleCard`, whose widget is
    /// `widget`: at its tomb (scale 0.7) when it comes back from there or is
    /// dead, at its slot on the table, else where the effect stands; with
    /// the skill's sound beside it. Null when the skill has no effect.
    eng::Action* showSkillEffect(BattleCard* battleCard, SkillData* skill, CardNode* widget);
    /// Puts `effect` at the tomb `mode` names (in its row's space) and shows it.
    void readySkillEffect(SkillEffectBaseNode* effect, int mode);
    /// Hides `effect` and takes it off its parent.
    void finishSkillEffect(SkillEffectBaseNode* effect);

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

    // Tips of the battle screen (BattleLayerTips.cpp).
    /// Tag of the tips' delayed hide, run on this layer.
    static constexpr int kTipHideTag = 0x7109;
    /// Kind 1 the pulsing turn tip, 2 "no card chosen", 3 the inactive
    /// button (4 in its place during automatic play), 4 automatic play is
    /// already on; kinds 2 to 4 go 1.0 s later. Other kinds are ignored.
    void showExtraTip(int kind);
    /// Both tip bubbles hidden (the pulse stopped).
    void hideExtraTip();
    /// hideExtraTip after 1.0 s.
    void hideExtraTipDelay();

    // The next turn after a played turn pair (BattleLayerAutoTurn.cpp).
    /// Delay before the next own turn starts by itself.
    static constexpr float kAutoNextTurnSeconds = 0.3f;
    /// Key of that pending start on this layer.
    static constexpr const char* kAutoNextTurnKey = "autoNextTurn";
    /// After the opponent's turn: with `result` 0 autoNextTurn runs
    /// kAutoNextTurnSeconds later; a decided battle starts nothing.
    void readyAutoNextTurn(int result);

    // --- the player's turn input (BattleLayerInput.cpp) -----------------
    /// A touch above the opponent's hit points opens the opponent's hand;
    /// on a table card it opens that card's detail; on a hand card it
    /// chooses or un-chooses it, or shows its detail when it may not be
    /// played now. The scene stays paused while a view is open.
    void ccTouchesEnded(const eng::TouchSet& touches) override;
    /// The card detail closed: the battle scene runs on.
    void onCloseCardDetail() override;
    /// The lay-down of a chosen card ended: handing in is possible again.
    void finishOnMove();
    /// The take-back of an un-chosen card ended: the hand takes touches.
    void finishOffMove();
    /// The technology id the chosen cards make (combo kinds 4, 2, 3, 1 in
    /// that order, each only when the technology model holds it), or 0.
    int calcTech() const;
    /// The combo preview over the chosen cards, or hidden for none.
    void processTech();
    /// Turn-over button with a choice, next-turn button without one.
    void turnMenu();
    /// The three turn buttons inactive.
    void disableMenu();
    /// The skip button follows the skip rules of the battle type.
    void enableSkipMenu();
    /// Skips to the end of the battle (request 506), or tells why not.
    void onClickSkip(eng::Object* sender);
    /// The next battle speed (3 only for VIP or above level 19).
    void onClickSpeedUp(eng::Object* sender);
    /// The speech bubble of a reinforcement beside its table widget.
    void showReinforceTalk(Card* card);
    void hideReinforceTalk();
    bool getIsOnMoving() const { return isOnMoving_; }
    bool getIsOffMoving() const { return isOffMoving_; }
    bool getIsSkipEnabled() const { return isSkipEnabled_; }
    bool getIsNextTurnEnabled() const { return isNextTurnEnabled_; }
    bool getIsTurnOverEnabled() const { return isTurnOverEnabled_; }
    bool getIsAutoEnabled() const { return isAutoEnabled_; }

private:
    /// Pauses the battle scene and shows `card` in the detail popup.
    void showPausedDetail(Card* card);
    /// The hand touch at `point` (step 3 of the touch routing).
    void touchHand(eng::Point point);
    /// The ready reinforcements join the row: false when none is ready;
    /// else `seconds` is the last one's lay-down and their talks are
    /// appended to `talks` (actions to run in order).
    [[nodiscard]] bool playReadyReinforcements(float& seconds, eng::List* talks);
    /// The three turn buttons' pictures and flags: active or not.
    void showTurnButtons(bool active);
    /// The skip rule's tutorial threshold of a campaign battle.
    static int skipGuideThreshold();
    /// A button's picture as its layout made it (frame or file).
    static void showButtonPicture(eng::MenuItem* item, const std::string& picture);
    bool isOffMoving_ = false;
    bool isSkipEnabled_ = false;

    // Steps of the set-up (BattleLayer.cpp).
    void makeTurnLabelAndBars();
    void showParticipants(Battle* battle);
    void showPictures(Battle* battle);
    void placeTombs();
    void layHandsAndTables(Battle* battle);
    void showOppHpNumbers();
    void observeBattle();
    void scheduleStart();
    /// The hand widgets of `player`'s first ten cards on `side`.
    void dealHand(Player* player, int side);
    /// The reinforcement holder shows the empty frame only.
    void showEmptyReinforceFrame();
    /// The player reinforcement's head drawn anew into its holder.
    void showReinforceHead(Card* reinforcement);

    void guideChoose(std::size_t index);
    /// The card of the own hand widget at `index`, or null.
    Card* handCardAt(std::size_t index) const;
    /// A tutorial stop at the start of a turn put an overlay up.
    bool tutorialStops();

    /// A table row read from its layout into `holder`, told this layer.
    TableCardNode* makeTableRow(eng::Node* holder);

    // Card moves on the field.
    TableCardNode* rowOfSide(int side) const;
    /// A new hand widget of `card` (face for side 1, back for side -1) in
    /// the next place of that side's hand, as the card's hand widget; null
    /// when the layout cannot be read.
    CardNode* addHandWidget(Card* card, int side, bool visible);
    eng::Ref<eng::List> oppHandCardList_;

    bool isSkipping_ = false;
    eng::Ref<TableCardNode> myTableCardNode_;
    eng::Ref<TableCardNode> oppTableCardNode_;
    eng::Ref<eng::List> myHandCardList_;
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
    eng::Point hpLabelPos_;
    eng::Ref<CardHeadNode> reinforceHead_;
    eng::Ref<eng::CharMapLabel> turnLabel_;
    eng::Ref<eng::ProgressBar> myHp_;
    eng::Ref<eng::ProgressBar> oppHp_;
};

using BattleLayerLoader = eng::LayerLoaderFor<BattleLayer>;
