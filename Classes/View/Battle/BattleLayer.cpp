/*
 * Runs the main battle screen: it fills in both participants, deals the hands, restores a resumed
 * battle and takes the player's choices to the server. Loading builds the lists, bars and table
 * rows first, since the dealing and resume steps fill them. In a turn, autoNextTurn opens the
 * round, chooseCard and unchooseCard move cards between hand and row, and onClickTurnOver closes
 * it and leads to sendTurnOverData. The flags for moving, skipping and a sent turn are shared by
 * these methods and keep a turn from being handed in twice or in mid-move. Tutorial steps arrive
 * as notifications and use the same methods as the buttons.
 */
#include "View/Battle/BattleLayer.h"

#include "View/Battle/BattlePicture.h"
#include "View/Battle/CardViewOf.h"
#include "View/Card/CardNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/MenuItem.h"
#include "models/Battle/Battle.h"
#include "models/Battle/BattleResumeCard.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/DeviceModel.h"
#include "models/Guide/SuperGuideData.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Stage/Level.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BattleController.h"
#include "util/CcbLoaderUtil.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/StrokeUtil.h"
#include "util/TextValue.h"

namespace {
constexpr int kOwnSide = 1;
constexpr int kOppSide = -1;
// The turn banner in BattleFlyNameLayer passes its side, 1, straight to showExtraTip, so this
// number has to stay equal to the own side.
constexpr int kTurnTip = 1;
constexpr int kNothingChosenTip = 2;
constexpr int kInactiveButtonTip = 3;
constexpr int kAutoAlreadyOnTip = 4;
// An automatic ending plays its next stored turn this long after a hand-in.
constexpr float kAutoEndTurnSeconds = 0.2f;
// Hand cards of the list's first line.
constexpr int kHandLine = 5;
constexpr const char* kTurnFont = "turn_font.png";
constexpr int kTurnCellWidth = 20;
constexpr int kTurnCellHeight = 30;
// The picture's characters begin at '.', not at '0'; in ASCII '0' comes two places later.
constexpr char kTurnFirstChar = '.';
constexpr const char* kHpBarFrame = "z18.png";
constexpr float kNameOutline = 1.0f;
constexpr int kTallDeviceId = 2;
// The battle scene lifts its layers by this much on the tall screen.
constexpr float kTallScreenLift = 44;
constexpr float kAutoEndStartSeconds = 0.5f;
constexpr float kLightMenuSeconds = 5.0f;
// The second tutorial's stop at the first turn of a teaching battle.
constexpr int kSecondGuideBattleStop = 101;
// Automatic play hands in this long after its choices.
constexpr float kAutoHandInSeconds = 0.3f;

// The battle's own participant's battle group.
CardGroup* ownGroup()
{
    // A missing battle, player or group all end as null, so callers need only one test.
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    Player* down = battle != nullptr ? battle->getDownPlayer() : nullptr;
    return down != nullptr ? down->getBattleCardGroup() : nullptr;
}

// Whether the campaign's tutorial stops at the start of turn `turn` of
// the current level.
// A bar filling from the left, at 100 %, in `holder`; null without
// its picture.
eng::ProgressBar* makeHpBar(eng::Node* holder)
{
    eng::Sprite* picture = eng::Sprite::fromFrameName(kHpBarFrame);
    eng::ProgressBar* bar = picture != nullptr ? eng::ProgressBar::create(picture) : nullptr;
    if (bar == nullptr) return nullptr;
    bar->setKind(eng::ProgressKind::Bar);
    // The left midpoint together with a change rate that is zero vertically makes only the width
    // follow the percentage: at 40 the left 40 percent shows at full height.
    bar->setMidpoint(eng::Point(0, 0.5f));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercent(100);
    if (holder != nullptr) holder->add(bar);
    return bar;
}

// A participant's bar and numbers become its own; its name (outlined) and
// level show.
void showParticipant(Player* player, eng::ProgressBar* bar, eng::Node* hpLabel, eng::Node* maxHpLabel,
                     eng::TextLabel* nameLabel, eng::Node* levelLabel)
{
    if (player == nullptr) return;
    // From here on the player object holds the bar and the number labels.
    player->setHpBar(bar);
    player->setHpLabel(hpLabel);
    player->setMaxHpLabel(maxHpLabel);
    if (nameLabel != nullptr) {
        nameLabel->setText(TextValue::of(player->getPlayerName()));
        (void)StrokeUtil::createStroke(nameLabel, kNameOutline, eng::Rgb{0, 0, 0});
    }
    if (auto* level = dynamic_cast<eng::Label*>(levelLabel))
        level->setText(eng::formatString("%d", player->getLevel()));
}

// Tells whether the campaign guide halts the given turn of the current level. A level whose status
// is above 2 does not stop. Normally levels 101 and 102 stop on turns 1 and 2, and level 103 only
// on turn 2. When getSuperIOGuild is not zero, the only stop left is turn 1 of level 102. So level
// 103 on turn 1 gives false in both cases.
bool campaignStop(int turn)
{
    Level* level = StageModel::sharedStageModel()->getCurLevel();
    if (level == nullptr || level->getLevelStatus() > 2) return false;
    const int id = level->getLevelId();
    if (GuideModel::sharedGuideModel()->getSuperIOGuild() != 0) return id == 102 && turn == 1;
    if (id == 101 || id == 102) return turn == 1 || turn == 2;
    return id == 103 && turn == 2;
}
}  // namespace

BattleLayer::~BattleLayer()
{
    // The notification centre was given this object in observeBattle; without this call a later
    // post could reach a layer that no longer exists.
    eng::Notifications::shared().forgetAll(this);
}

bool BattleLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // Names are tried in order up to the first match, and false means that the layout name is
    // unknown here. A pointer whose name is missing from this chain stays null, which is why the
    // rest of the class tests its nodes before use.
    return bind("_terrain", _terrain) || bind("_myAvatar", _myAvatar) || bind("_oppAvatar", _oppAvatar) ||
           bind("_myHpPlaceholder", _myHpPlaceholder) || bind("_oppHpPlaceholder", _oppHpPlaceholder) ||
           bind("_myHpLabel", _myHpLabel) || bind("_oppHpLabel", _oppHpLabel) || bind("_myMaxHpLabel", _myMaxHpLabel) ||
           bind("_oppMaxHpLabel", _oppMaxHpLabel) || bind("_oppSlashLabel", _oppSlashLabel) ||
           bind("_oppHideHpLabel", _oppHideHpLabel) || bind("_myNameLabel", _myNameLabel) ||
           bind("_oppNameLabel", _oppNameLabel) || bind("_myLvLabel", _myLvLabel) || bind("_oppLvLabel", _oppLvLabel) ||
           bind("_myHpNode", _myHpNode) || bind("_oppHpNode", _oppHpNode) || bind("_myHpFlyLabel", _myHpFlyLabel) ||
           bind("_oppHpFlyLabel", _oppHpFlyLabel) || bind("_myTechNode", _myTechNode) ||
           bind("_myTechIcon", _myTechIcon) || bind("_myTechLabel", _myTechLabel) || bind("_myTechBg", _myTechBg) ||
           bind("_turnPlaceholder", _turnPlaceholder) || bind("_myHandCardNode", _myHandCardNode) ||
           bind("_oppHandCardNode", _oppHandCardNode) || bind("_myTableCardPlaceholder", _myTableCardPlaceholder) ||
           bind("_oppTableCardPlaceholder", _oppTableCardPlaceholder) || bind("_nextTurnMenuItem", _nextTurnMenuItem) ||
           bind("_turnOverMenuItem", _turnOverMenuItem) || bind("_autoMenuItem", _autoMenuItem) ||
           bind("_skipMenuItem", _skipMenuItem) || bind("_speedUpMenuItem", _speedUpMenuItem) ||
           bind("_lightMenuNode", _lightMenuNode) || bind("_nextTurnLight", _nextTurnLight) ||
           bind("_turnOverLight", _turnOverLight) || bind("_autoLight", _autoLight) || bind("_skipLight", _skipLight) ||
           bind("_reinforceHeadNode", _reinforceHeadNode) || bind("_reinforceTalkNode", _reinforceTalkNode) ||
           bind("_reinforceTalkLabel", _reinforceTalkLabel) || bind("_reinforceTalkBg", _reinforceTalkBg) ||
           bind("_downTombNode", _downTombNode) || bind("_upTombNode", _upTombNode) ||
           bind("_extraTipNode", _extraTipNode) || bind("_extraTipLabel", _extraTipLabel) ||
           bind("_extraButtonTipNode", _extraButtonTipNode) || bind("_extraButtonTipLabel", _extraButtonTipLabel);
}

eng::MenuSelector BattleLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    // The names on the left are those the layout uses for its buttons; a renamed handler must keep
    // its layout name.
    return eng::selectorFor(this, target, name,
                            {{"onClickTurnOver", &BattleLayer::onClickTurnOver},
                             {"onClickAuto", &BattleLayer::onClickAuto},
                             {"onClickSkip", &BattleLayer::onClickSkip},
                             {"onClickSpeedUp", &BattleLayer::onClickSpeedUp}});
}

// Sets up the whole screen once the layout is in place. The order matters: the lists must exist
// before the hands are dealt, the bars before showParticipants hands them to the players, and the
// table rows before saved cards are laid on them. Starting the first turn comes last, when
// everything it touches is ready.
void BattleLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    BattleModel* model = BattleModel::shareBattleModel();
    Battle* battle = model->getBattle();
    // dealHand walks these lists without a null test, so they must be created before
    // layHandsAndTables.
    myHandCardList_ = eng::List::create();
    oppHandCardList_ = eng::List::create();
    chosenCardList_ = eng::List::create();
    isSkipping_ = false;
    isOnMoving_ = false;
    isOffMoving_ = false;
    isTurnSent_ = false;
    isAutoMode_ = false;
    isMenuUnlit_ = false;
    reinforceHead_ = nullptr;
    if (_myTechNode != nullptr) _myTechNode->setVisible(false);
    hideReinforceTalk();
    if (_lightMenuNode != nullptr) _lightMenuNode->setVisible(false);
    curTurn_ = 0;
    chosenCount_ = 0;
    makeTurnLabelAndBars();
    oppTableCardNode_ = makeTableRow(_oppTableCardPlaceholder);
    myTableCardNode_ = makeTableRow(_myTableCardPlaceholder);
    showParticipants(battle);
    showPictures(battle);
    placeTombs();
    layHandsAndTables(battle);
    showOppHpNumbers();
    enableMenu();
    processBattleSpeed(MainGameModel::sharedMainGameModel()->getBattleSpeed());
    // An automatic ending needs no input from the player, so the turn tip is hidden.
    if (model->getIsAutoEnd()) {
        hideExtraTip();
    } else {
        showExtraTip(kTurnTip);
    }
    observeBattle();
    if (model->getBattleType() == BattleModel::kBattleTypeTeach) {
        if (BattleController* scene = BattleController::sharedBattleController()) (void)scene->showSuperGuideLayer();
    }
    scheduleStart();
}

void BattleLayer::makeTurnLabelAndBars()
{
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    turnLabel_ = eng::CharMapLabel::create("0", kTurnFont, kTurnCellWidth, kTurnCellHeight, kTurnFirstChar);
    if (turnLabel_ != nullptr) {
        turnLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
        // A resumed battle can start at a later turn, so the number is taken from the battle; 0
        // shows only when there is none.
        turnLabel_->setText(eng::formatString("%d", battle != nullptr ? battle->getTurn() : 0));
        if (_turnPlaceholder != nullptr) _turnPlaceholder->add(turnLabel_.get());
    }
    myHp_ = makeHpBar(_myHpPlaceholder);
    oppHp_ = makeHpBar(_oppHpPlaceholder);
}

void BattleLayer::showParticipants(Battle* battle)
{
    if (battle == nullptr) return;
    // The down player gets the nodes named "my" and the up player those named "opp", whichever of
    // them is the local player.
    showParticipant(battle->getDownPlayer(), myHp_.get(), _myHpLabel, _myMaxHpLabel, _myNameLabel, _myLvLabel);
    showParticipant(battle->getUpPlayer(), oppHp_.get(), _oppHpLabel, _oppMaxHpLabel, _oppNameLabel, _oppLvLabel);
}

void BattleLayer::showPictures(Battle* battle)
{
    const BattlePicture picture = BattlePicture::ofBattleType(BattleModel::shareBattleModel()->getBattleType());
    if (!picture.terrain.empty() && _terrain != nullptr) (void)PictureUtil::showFrame(_terrain, picture.terrain);
    Player* local = MainGameModel::sharedMainGameModel()->getPlayer();
    Player* down = battle != nullptr ? battle->getDownPlayer() : nullptr;
    // The players are compared by the text of their ids, since the battle may hold a different
    // object for the same player. An unknown player on either side counts as not down, and the
    // local head then goes to the opponent's avatar.
    const bool localIsDown = local != nullptr && down != nullptr &&
                             TextValue::of(local->getPlayerId()) == TextValue::of(down->getPlayerId());
    eng::Sprite* ownAvatar = localIsDown ? _myAvatar : _oppAvatar;
    eng::Sprite* pictureAvatar = localIsDown ? _oppAvatar : _myAvatar;
    if (local != nullptr) local->showBattleHead(ownAvatar);
    // A record that was not held leaves the layout's picture, without a badge.
    if (picture.pictureId == 0 || pictureAvatar == nullptr) return;
    if (!PictureUtil::showImage(pictureAvatar, picture.pictureFile())) return;
    // The badge normally goes with the picture, but some battle types keep it on the opponent's
    // avatar even when the picture is on the own one.
    eng::Sprite* badged = picture.badgeFollowsPicture ? pictureAvatar : _oppAvatar;
    if (badged != nullptr) CardHeadNode::addEvolveIcon(badged, picture.evolve);
}

void BattleLayer::placeTombs()
{
    BattleModel* model = BattleModel::shareBattleModel();
    const bool tall = DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDeviceId;
    const eng::Point lift(0, tall ? kTallScreenLift : 0);
    // The model gets the tomb place with the lift of the tall screen added: a node at y 100 is
    // stored as 144 there and as 100 on other devices.
    if (_downTombNode != nullptr) model->setDownTombPos(_downTombNode->position() + lift);
    if (_upTombNode != nullptr) model->setUpTombPos(_upTombNode->position() + lift);
}

// Deals both hands, then splits by the kind of start. A resumed battle also puts back table cards
// and dead cards, and a new one only resets the players' battle data. The hands come first in both
// cases.
void BattleLayer::layHandsAndTables(Battle* battle)
{
    Player* down = battle != nullptr ? battle->getDownPlayer() : nullptr;
    Player* up = battle != nullptr ? battle->getUpPlayer() : nullptr;
    initPlayerHandCard(down);
    initOppHandCard(up);
    if (BattleModel::shareBattleModel()->getIsResume()) {
        initOppResumeHandCard(up);
        initResumeTableCard(down, kOwnSide);
        initResumeTableCard(up, kOppSide);
        initResumeDeadCard(down);
        initResumeDeadCard(up);
        // This must stay behind the calls above, which still read the players' saved table and
        // dead lists.
        for (Player* player : {down, up}) {
            if (player != nullptr) player->resetResumeBattleData();
        }
        return;
    }
    for (Player* player : {down, up}) {
        if (player != nullptr) player->resetBattleData();
    }
}

void BattleLayer::showOppHpNumbers()
{
    const int type = BattleModel::shareBattleModel()->getBattleType();
    // In these two battle types the three number nodes give way to a single substitute label;
    // exactly one of the two sets is shown.
    const bool hidden = type == BattleModel::kBattleTypeTowerPass || type == BattleModel::kBattleTypeWorldBoss;
    for (eng::Node* number : {_oppHpLabel, _oppSlashLabel, _oppMaxHpLabel}) {
        if (number != nullptr) number->setVisible(!hidden);
    }
    if (_oppHideHpLabel != nullptr) _oppHideHpLabel->setVisible(hidden);
}

void BattleLayer::observeBattle()
{
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &BattleLayer::doGotBattleResult, kPostBattleDecided);
    centre.observe(this, &BattleLayer::doReconnectSuccess, kPostReloginDone);
    // The tutorial steps 6, 7, 54, 1001 and 1002 choose the hand cards at index 0 to 4, and step
    // 1003 takes the one at index 3 back. The numbers are step ids and follow no order, so each
    // pair has to be kept as it is.
    centre.observe(this, &BattleLayer::doGuideCard1st, guideStepName(6));
    centre.observe(this, &BattleLayer::doGuideCard2nd, guideStepName(7));
    centre.observe(this, &BattleLayer::doGuideCard3rd, guideStepName(54));
    centre.observe(this, &BattleLayer::doGuideCard4th, guideStepName(1001));
    centre.observe(this, &BattleLayer::doGuideCard5th, guideStepName(1002));
    centre.observe(this, &BattleLayer::doGuideUnCard4th, guideStepName(1003));
    centre.observe(this, &BattleLayer::doGuideTalkOk, guideStepName(32));
    // Steps 35 and 8 go to the button handlers themselves, so the handlers' own checks apply to
    // them as well.
    centre.observe(this, &BattleLayer::onClickAuto, guideStepName(35));
    centre.observe(this, &BattleLayer::onClickTurnOver, guideStepName(8));
    centre.observe(this, &BattleLayer::processTimeout, kPostTimeout);
}

// Chooses how the first turn begins. An automatic ending starts playing its turns after 0.5 s and
// skips the rest. Otherwise the player has 5 s before the menu is lit as a reminder.
void BattleLayer::scheduleStart()
{
    if (BattleModel::shareBattleModel()->getIsAutoEnd()) {
        run(eng::Sequence::create(
            {eng::Wait::create(kAutoEndStartSeconds), eng::CallFunc::create(this, &BattleLayer::playAutoEndBattle)}));
        return;
    }
    eng::Action* light = eng::Sequence::create(
        {eng::Wait::create(kLightMenuSeconds), eng::CallFunc::create(this, &BattleLayer::lightMenu)});
    // The tag is set before the action runs, so the waiting reminder can be found by it later.
    light->setTag(kLightMenuTag);
    run(light);
}

// Reads a row from its layout and ties it to this layer. The result is null when the layout cannot
// be read, so each use of a row tests it first. A missing holder does not prevent the row from
// being made, but it is then not attached to the screen.
TableCardNode* BattleLayer::makeTableRow(eng::Node* holder)
{
    auto* row = eng::LayoutReader().readAs<TableCardNode>("tableCardNode.ccbi");
    if (row == nullptr) return nullptr;
    row->setBattleLayer(this);
    if (holder != nullptr) holder->add(row);
    return row;
}

void BattleLayer::onClickAlertOK()
{
    DailyModel::sharedDailyModel()->logoutGame(false);
}

void BattleLayer::processTimeout(eng::Object*)
{
    if (_skipMenuItem != nullptr) _skipMenuItem->setEnabled(true);
    // While this flag is set, both onClickTurnOver and sendTurnOverData return early. Clearing it
    // after a timeout lets the player go on.
    isSkipping_ = false;
}

void BattleLayer::doGotBattleResult(eng::Object*)
{
    if (BattleController* scene = BattleController::sharedBattleController()) {
        scene->showBattleResult(BattleModel::shareBattleModel()->getBattle()->getBattleResult());
    }
}

void BattleLayer::initPlayerHandCard(Player* player)
{
    dealHand(player, kOwnSide);
    // The reinforcement display is updated after the dealing, when the new hand is in place.
    updateReinfoceCd(true, false, false);
}

void BattleLayer::initOppHandCard(Player* player)
{
    dealHand(player, kOppSide);
}

void BattleLayer::initOppResumeHandCard(Player*) {}

// Rebuilds one side's hand from the player's battle group. Old widgets are removed first, so the
// method can be called again for the same side. Each card is reset, checked against the resumed
// state, entered in the battle's card table and given a widget. Own widgets also get their place
// in one of two lines, while the opponent's are not positioned here. No more than kMaxHand entries
// of the group are looked at.
void BattleLayer::dealHand(Player* player, int side)
{
    eng::List* hand = side == kOppSide ? oppHandCardList_.get() : myHandCardList_.get();
    // The widgets are taken off the screen before the list is cleared, because the list is the way
    // to reach them.
    for (eng::Object* entry : *hand) static_cast<CardNode*>(entry)->detach();
    hand->clear();
    CardGroup* group = player != nullptr ? player->getBattleCardGroup() : nullptr;
    eng::List* cards = group != nullptr ? group->getCardList() : nullptr;
    if (cards == nullptr) return;
    BattleModel* model = BattleModel::shareBattleModel();
    Battle* battle = model->getBattle();
    int column = 0;
    for (std::size_t k = 0; k < cards->size() && k < static_cast<std::size_t>(kMaxHand); ++k) {
        // The second line starts at its own left end however many of the
        // first line a resumed hand still holds.
        if (k == static_cast<std::size_t>(kHandLine)) column = 0;
        Card* card = cards->at<Card>(k);
        if (card == nullptr) continue;
        card->resetBattleData();
        // A card refused here gets neither a table entry nor a widget and uses up no column, so
        // the cards after it close the gap.
        if (!model->resumeHandCard(card, player)) continue;
        if (battle != nullptr && battle->getBattleCardDict() != nullptr && card->getPlayerCardId() != nullptr) {
            battle->getBattleCardDict()->set(card->getPlayerCardId()->str(), card);
        }
        // The side is set before the widget is made, so the widget is built for a card that
        // already knows it.
        if (side == kOppSide) card->setSide(kOppSide);
        CardNode* widget = addHandWidget(card, side, true);
        if (widget == nullptr || side == kOppSide) continue;
        const bool firstLine = k < static_cast<std::size_t>(kHandLine);
        // If the first two of five cards are gone from a resumed hand, cards 2, 3 and 4 take slots
        // 0, 1 and 2, while card 5 still starts the second line at slot 5.
        const eng::Point place = myHandSlot(firstLine ? column : kHandLine + column);
        ++column;
        widget->setPosition(place);
        // The place is also stored in the widget as its starting position in the hand.
        widget->setHandInitPos(place);
    }
}

// Puts a player's saved table cards back without animation, in the order they were saved. An entry
// is skipped when its card is not in the battle group or the model refuses it. Buff effects are
// the only part that runs as actions.
void BattleLayer::initResumeTableCard(Player* player, int side)
{
    TableCardNode* row = side == kOppSide ? oppTableCardNode_.get() : myTableCardNode_.get();
    // Cards are only found through a battle group.
    eng::List* saved =
        player != nullptr && player->getBattleCardGroup() != nullptr ? player->getResumeTableCardList() : nullptr;
    if (row == nullptr || saved == nullptr) return;
    for (eng::Object* object : *saved) {
        auto* entry = static_cast<BattleResumeCard*>(object);
        Card* card = player->getCard4Battle(TextValue::of(entry->getPlayerCardId()));
        if (card == nullptr || !BattleModel::shareBattleModel()->resumeTableCard(card, entry)) continue;
        row->putCardOnTableNoAction(card);
        card->playMe();
        // The table widget is read from the card only after the row has taken the card in; its
        // number colours are then refreshed.
        if (CardNode* widget = cardViewOf(card->getTableCard())) {
            widget->hpColor();
            widget->atkColor();
        }
        eng::List* buffs = entry->getBuffList();
        if (buffs == nullptr || buffs->empty()) continue;
        eng::List* steps = card->updateBuff(buffs);
        if (steps != nullptr && !steps->empty()) run(eng::Sequence::create(steps));
    }
}

void BattleLayer::initResumeDeadCard(Player* player)
{
    eng::List* saved =
        player != nullptr && player->getBattleCardGroup() != nullptr ? player->getResumeDeadCardList() : nullptr;
    if (saved == nullptr) return;
    for (eng::Object* object : *saved) {
        auto* entry = static_cast<BattleResumeCard*>(object);
        if (Card* card = player->getCard4Battle(TextValue::of(entry->getPlayerCardId()))) addDeadCard(card);
    }
}

// Moves a hand card to the own row as a choice for this turn. Nothing happens once kMaxChosen
// cards are chosen. The card's state changes at once, while the widget travels in a sequence that
// ends with finishOnMove. The technology preview and the menu are updated last, from the new count
// and list.
void BattleLayer::chooseCard(Card* card)
{
    if (card == nullptr || chosenCount_ >= kMaxChosen) return;
    // The counted reference is copied into the callback below, so the widget still exists when the
    // move ends, even if it has left the hand by then.
    eng::Ref<CardNode> widget(cardViewOf(card->getHandCard()));
    if (widget != nullptr) {
        widget->choose();
        widget->setIsMove(true);
    }
    // onClickTurnOver refuses to hand in while this is set; the last step of the sequence calls
    // finishOnMove.
    isOnMoving_ = true;
    card->chooseMe();
    eng::List* steps = eng::List::create();
    if (myTableCardNode_ != nullptr) {
        if (eng::Action* layDown = myTableCardNode_->putCardOnTableAction(card, true)) steps->push(layDown);
    }
    if (widget != nullptr) steps->push(eng::CallFunc::create([widget] { widget->finishMove(); }));
    steps->push(eng::CallFunc::create(this, &BattleLayer::finishOnMove));
    run(eng::Sequence::create(steps));
    ++chosenCount_;
    chosenCardList_->push(card);
    processTech();
    turnMenu();
}

// The reverse of chooseCard. The count is lowered without a check, so the card must be a chosen
// one; doGuideUnCard4th tests the status before it calls.
void BattleLayer::unchooseCard(Card* card)
{
    if (card == nullptr) return;
    eng::Ref<CardNode> widget(cardViewOf(card->getHandCard()));
    if (widget != nullptr) {
        widget->unchoose();
        widget->setIsMove(true);
    }
    isOffMoving_ = true;
    eng::List* steps = eng::List::create();
    if (myTableCardNode_ != nullptr) {
        if (eng::Action* takeBack = myTableCardNode_->putCardOffTable(card)) steps->push(takeBack);
    }
    if (widget != nullptr) steps->push(eng::CallFunc::create([widget] { widget->finishMove(); }));
    steps->push(eng::CallFunc::create(this, &BattleLayer::finishOffMove));
    run(eng::Sequence::create(steps));
    card->unchooseMe();
    --chosenCount_;
    chosenCardList_->removeFirst(card);
    processTech();
    turnMenu();
}

// The index counts the widgets still in the hand, not the cards first dealt: after the first card
// has been played, index 0 is the card that followed it.
Card* BattleLayer::handCardAt(std::size_t index) const
{
    auto* widget = myHandCardList_->at<CardNode>(index);
    return widget != nullptr ? widget->getCard() : nullptr;
}

void BattleLayer::guideChoose(std::size_t index)
{
    // The choice goes through chooseCard, so the limit, the animation and the technology preview
    // are the same as for a choice by the player.
    Card* card = handCardAt(index);
    // A card already on the row is not chosen twice.
    if (card != nullptr && card->getStatus() == Card::kInHand) chooseCard(card);
}

void BattleLayer::doGuideCard1st(eng::Object*)
{
    guideChoose(0);
}

void BattleLayer::doGuideCard2nd(eng::Object*)
{
    guideChoose(1);
}

void BattleLayer::doGuideCard3rd(eng::Object*)
{
    guideChoose(2);
}

void BattleLayer::doGuideCard4th(eng::Object*)
{
    guideChoose(3);
}

void BattleLayer::doGuideCard5th(eng::Object*)
{
    guideChoose(4);
}

void BattleLayer::doGuideUnCard4th(eng::Object*)
{
    Card* card = handCardAt(3);
    if (card != nullptr && card->getStatus() == Card::kChosen) unchooseCard(card);
}

void BattleLayer::doGuideTalkOk(eng::Object*)
{
    // With no sender the test for an inactive button is skipped; the checks for moving, skipping
    // and a turn already sent still hold.
    onClickTurnOver(nullptr);
}

// Closes the player's turn. A press on an inactive button only shows a tip. After the checks,
// waiting reinforcements may still be laid down and speak before sendTurnOverData runs; without
// them it runs at once. Calls from the code itself pass null and count as no press.
void BattleLayer::onClickTurnOver(eng::Object* sender)
{
    // A press is judged by the button shown: next turn without a choice,
    // turn over with one.
    if (sender != nullptr) {
        const bool nextTurnOff = _nextTurnMenuItem != nullptr && _nextTurnMenuItem->isVisible() && !isNextTurnEnabled_;
        const bool turnOverOff = _turnOverMenuItem != nullptr && _turnOverMenuItem->isVisible() && !isTurnOverEnabled_;
        if (nextTurnOff || turnOverOff) {
            showExtraTip(kInactiveButtonTip);
            return;
        }
    }
    if (isOnMoving_ || isSkipping_ || isTurnSent_) return;
    // The flag is raised before the playback test, so a press during playback blocks further ones
    // too. autoNextTurn lowers it again.
    isTurnSent_ = true;
    unlightMenu();
    // A press during the playback counts as handed in until the next turn.
    if (BattleModel::shareBattleModel()->getIsPlaying()) return;
    if (chosenCount_ == 0) {
        showExtraTip(kNothingChosenTip);
    } else {
        hideExtraTip();
    }
    // Setting the count to 0 loses no choice, because sendTurnOverData finds the chosen cards by
    // their status.
    chosenCount_ = 0;
    disableMenu();
    float layDown = 0;
    eng::List* talks = eng::List::create();
    // The call fills in both the time the reinforcements need and the list of their talks, which
    // is why the two are declared before it.
    if (!playReadyReinforcements(layDown, talks)) {
        sendTurnOverData();
        return;
    }
    eng::List* steps = eng::List::create();
    steps->push(eng::Wait::create(layDown));
    if (!talks->empty()) steps->push(eng::Sequence::create(talks));
    steps->push(eng::CallFunc::create(this, &BattleLayer::sendTurnOverData));
    run(eng::Sequence::create(steps));
}

void BattleLayer::sendTurnOverData()
{
    // This is tested again because the call may come after waits and talks, during which skipping
    // may have begun.
    if (isSkipping_) return;
    if (CardGroup* group = ownGroup()) {
        if (eng::List* cards = group->getCardList()) {
            // The loop walks the group's card list, not the hand list, so removing widgets from
            // the hand inside it does not disturb the iteration.
            for (eng::Object* entry : *cards) {
                auto* card = static_cast<Card*>(entry);
                if (card->getStatus() != Card::kChosen) continue;
                if (CardNode* widget = cardViewOf(card->getHandCard())) {
                    myHandCardList_->removeFirst(widget);
                    widget->detach();
                }
                card->playMe();
            }
        }
    }
    // Closes the gaps that the played cards left in the hand; both rows are then placed anew as
    // well.
    reorderMyHandCard();
    for (TableCardNode* row : {myTableCardNode_.get(), oppTableCardNode_.get()}) {
        if (row != nullptr) (void)row->posTable(0);
    }
    chosenCardList_->clear();
    if (_myTechNode != nullptr) _myTechNode->setVisible(false);
    BattleModel* model = BattleModel::shareBattleModel();
    Battle* battle = model->getBattle();
    if (battle == nullptr) return;
    // An automatic ending plays the stored turns; nothing goes to the server.
    if (model->getIsAutoEnd()) {
        run(eng::Sequence::create({eng::Wait::create(kAutoEndTurnSeconds), eng::CallFunc::create([] {
                                       BattleModel::shareBattleModel()->processAutoEndBattleTurn();
                                   })}));
        return;
    }
    // The message holds the player id, the battle id and then the row's card data, and the fields
    // must keep this order. Without a row a zero short is written in place of the card data.
    Player* down = battle->getDownPlayer();
    std::string body;
    ParseUtil::writeString(body, down != nullptr ? TextValue::of(down->getPlayerId()) : std::string());
    ParseUtil::writeString(body, TextValue::of(battle->getBattleId()));
    if (myTableCardNode_ != nullptr) {
        myTableCardNode_->readyTableCardData(body);
    } else {
        ParseUtil::writeShort(body, 0);
    }
    SocketClient::shareSocketClient()->sendData(kCmdBattleTurn, body);
    // Skipping is offered only on the path that sends the turn; an automatic ending has already
    // returned above.
    enableSkipMenu();
}

// Switches automatic play on and plays the current turn right away. A second press only shows a
// tip, and a press during a move or a skip is ignored without one.
void BattleLayer::onClickAuto(eng::Object*)
{
    if (!isAutoEnabled_) {
        showExtraTip(kInactiveButtonTip);
        return;
    }
    if (isAutoMode_) {
        showExtraTip(kAutoAlreadyOnTip);
        return;
    }
    if (isOnMoving_ || isSkipping_) return;
    isAutoMode_ = true;
    unlightMenu();
    autoNextTurn();
}

// Asks whether the tutorial takes over this turn, and brings its layer up as part of the answer.
// It is therefore not a plain query: calling it twice can show the layer twice. Only teaching and
// campaign battles can stop.
bool BattleLayer::tutorialStops()
{
    BattleController* scene = BattleController::sharedBattleController();
    if (scene == nullptr) return false;
    const int type = BattleModel::shareBattleModel()->getBattleType();
    if (type == BattleModel::kBattleTypeTeach) {
        SuperGuideData* step = ConfigDataModel::shareConfigDataModel()->getSuperGuideData(
            GuideModel::sharedGuideModel()->getSuperGuideTag());
        // The show call stands last, so the layer comes up only when the step and the turn match.
        // The result is true only if the layer was really shown.
        return step != nullptr && step->getSpTag() == kSecondGuideBattleStop && curTurn_ == 1 &&
               scene->showSuperGuideLayer();
    }
    return type == BattleModel::kBattleTypeStage && campaignStop(curTurn_) && scene->showGuideLayer();
}

// Opens the next turn. A tutorial stop leaves the turn to the tutorial. In manual play the method
// waits for the player if a card is ready, and otherwise hands in an empty turn. In automatic play
// it chooses ready cards up to the limit and then hands them in.
void BattleLayer::autoNextTurn()
{
    // This must come first: onClickTurnOver, called further down, does nothing while the flag is
    // still set from the last turn.
    isTurnSent_ = false;
    if (tutorialStops()) return;
    if (!isAutoMode_) {
        for (eng::Object* entry : *myHandCardList_) {
            Card* card = static_cast<CardNode*>(entry)->getCard();
            // Zero turns of waiting means the card can be played. A hand with waits of 0 and 3 is
            // left to the player, while one with 2 and 1 is handed in at once.
            if (card != nullptr && card->getCurCdTurn() == 0) return;  // the player chooses
        }
        onClickTurnOver(nullptr);
        return;
    }
    // Automatic choices go onto the row one after another, without the
    // technology preview.
    eng::List* steps = eng::List::create();
    for (eng::Object* entry : *myHandCardList_) {
        // Cards the player chose before switching to automatic play are part of the count and are
        // passed over by getIsChoose, so the limit covers both kinds.
        if (chosenCount_ >= kMaxChosen) break;
        eng::Ref<CardNode> widget(static_cast<CardNode*>(entry));
        Card* card = widget->getCard();
        if (card == nullptr || card->getCurCdTurn() != 0 || widget->getIsChoose()) continue;
        widget->choose();
        widget->setIsMove(true);
        card->chooseMe();
        if (myTableCardNode_ != nullptr) {
            if (eng::Action* layDown = myTableCardNode_->putCardOnTableAction(card, true)) steps->push(layDown);
        }
        // Unlike chooseCard, this path does not raise isOnMoving_, so the closing onClickTurnOver
        // is not held back by these moves.
        steps->push(eng::CallFunc::create([widget] { widget->finishMove(); }));
        ++chosenCount_;
    }
    // An empty list means that no new card was laid down; cards chosen earlier by hand are still
    // sent.
    if (steps->empty()) {
        onClickTurnOver(nullptr);
        return;
    }
    steps->push(eng::Wait::create(kAutoHandInSeconds));
    steps->push(eng::CallFunc::create([this] { onClickTurnOver(nullptr); }));
    run(eng::Sequence::create(steps));
}
