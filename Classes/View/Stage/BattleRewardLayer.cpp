/*
 * Shows what a battle, an exploration, a cleared dungeon or another grant gave the role, and leads
 * the player on to the next screen. Loading comes first, since onNodeLoaded creates the list which
 * the show methods then fill through processRewardData. A show method sets the title, picks the
 * way the page appears with enter() and records showType_, which leave() reads to choose where to
 * go. A tap on the list may open a preview; a tap elsewhere brings up the level-up panel when one
 * is due, otherwise it leaves.
 */
#include "View/Stage/BattleRewardLayer.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/MainScenePage.h"
#include "View/PopupMotion.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/Stage/BaseShowNode.h"
#include "View/TitleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBookData.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/Player.h"
#include "models/PlayerReward.h"
#include "models/Reward.h"
#include "models/RewardBoxData.h"
#include "models/RewardTypes.h"
#include "models/Shop/VipData.h"
#include "models/ShopModel.h"
#include "models/StageModel.h"
#include "models/TradeData.h"
#include "models/TrophyReward.h"
#include "models/TrophyRewardData.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/DungeonController.h"
#include "scenes/MainGameController.h"
#include "util/AndroidUtils.h"
#include "util/AudioUtil.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {

constexpr const char* kFont = "FZCuYuan-M03S.ttf";
constexpr eng::Size kListSize{220, 260};
constexpr eng::Point kListPosition{-110, -260};
// Vertical distance from which a touch counts as a scroll, so that lifting the finger neither
// opens a preview nor leaves the page.
constexpr float kMoveThreshold = 20;
constexpr int kWon = 1;
constexpr int kIconColumns = 3;
// Upper bound on the icons placed; rewards past it get no icon and no share of the list's height.
constexpr std::size_t kMaxIcons = 999;
// Leaving after a campaign battle on this level turns the review prompt on, as does a highest
// level above kReviewMaxLevel after a battle of whatever type.
constexpr int kReviewLevel = 207;
constexpr int kReviewMaxLevel = 299;
// The super guide tag at which leave() puts the super guide's overlay up before moving on.
constexpr int kSuperGuideReward = 1507;
// The level-up panel: its tutorial step, sparks and timeline; the level
// missions (progress kind 1), the next mission's level when none is left,
// and how far the rows below move up when the mission rows are hidden.
constexpr int kLevelupGuideStep = 50;
// The tutorial step whose overlay points at the reward page.
constexpr int kRewardGuideStep = 32;
constexpr const char* kLevelupParticles = "levelupParticle.plist";
constexpr const char* kLevelupTimeline = "levelupTimeline";
constexpr int kLevelMissionKind = 1;
// Starting value for the search of the lowest mission level above the role's; a result still equal
// to it means no such mission was found.
constexpr int kNoNextMission = 999;
constexpr float kMissionRowsHeight = 10;
// The card groups open once the role has cleared past this level.
constexpr int kCardGroupLockedTo = 201;
// The trophy screen's page of the level missions.
constexpr int kLevelMissions = 3;

// Also the touch area of the icons with a preview, since contains() tests a node's content size.
constexpr eng::Size kIconSize{56, 56};

// The anchor decides which point of the text lies at the given position: (0, 0.5) starts the text
// there, (0.5, 0.5) centres it.
eng::TextLabel* label(const std::string& text, float size, eng::Point at, eng::Point anchor)
{
    eng::TextLabel* l = eng::TextLabel::create(text, kFont, size);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    return l;
}

/// The picture of a reward icon (types 13 to 21; cards are heads). The
/// page keeps the plain skill-book picture for every book.
std::string iconPicture(const Reward* reward)
{
    if (reward->getRewardType() == RewardTypes::kSkillBook) return "skillBook.png";
    return RewardTypes::itemPicture(reward->getRewardType(), reward->getItemId());
}

/// The caption under a reward icon and its font size; "" for none.
std::pair<std::string, float> iconCaption(const Reward* reward)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    const std::string count = std::to_string(reward->getCount());
    // A card id without a data row gives an empty name, so a caption built on it is reduced to its
    // count, such as "x3".
    auto cardName = [&] {
        CardData* card = config->getCardData(reward->getItemId());
        return card != nullptr ? TextValue::of(card->getName()) : std::string();
    };
    switch (reward->getRewardType()) {
        case 4:
            return {cardName(), 10};
        case 13:
            // Fragments with a text key of their own take their name from the text table and show
            // no count; the others use the card's name with the count.
            if (const char* key = RewardTypes::fragmentNameKey(13, reward->getItemId()))
                return {config->getText(key), 8};
            return {cardName() + "x" + count, 12};
        case 14: {
            RewardBoxData* box = config->getRewardBoxData(reward->getItemId());
            const std::string name = box != nullptr ? TextValue::of(box->getName()) : std::string();
            // One box shows its bare name at size 10; five boxes show the name followed by "x5" at
            // the smaller size 8.
            if (reward->getCount() < 2) return {name, 10};
            return {name + "x" + count, 8};
        }
        case 15: {
            SkillBookData* book = config->getSkillBookDataFromData(reward->getItemId());
            return {book != nullptr ? TextValue::of(book->getBookName()) : std::string(), 11};
        }
        case 18:
            return {"x" + count, 10};
        case 21:
            return {config->getText(kTextInfo1061) + "x" + count, 10};
        // The zero size is not used, because processRewardData makes no label for an empty
        // caption.
        default:
            return {std::string(), 0};
    }
}

// A picture that cannot be shown still yields the sprite, so callers place the result without
// checking it.
eng::Sprite* picture(const std::string& name)
{
    eng::Sprite* sprite = eng::Sprite::create();
    (void)PictureUtil::showImageOrFrame(sprite, name);
    return sprite;
}

/// The icon of one reward: a card's head (its tap opens the card's
/// detail), a BaseShowNode for the rewards with a preview or a name of
/// their own, or a plain picture.
eng::Node* rewardIcon(Reward* reward)
{
    const int type = reward->getRewardType();
    // A card needs both its data row and a readable head layout; a failure of either ends in the
    // log line below.
    if (type == 4) {
        CardData* data = ConfigDataModel::shareConfigDataModel()->getCardData(reward->getItemId());
        auto* head = data != nullptr ? eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi") : nullptr;
        if (head != nullptr) {
            head->init4CardBook(data, false);
            // Centred because processRewardData places icons by their middle, on the same point as
            // the frame behind them.
            head->setAnchorPoint(eng::Point(0.5f, 0.5f));
            return head;
        }
        eng::log("BattleRewardLayer: card %d has no head; its reward shows no icon", reward->getItemId());
        // An empty node rather than null: the caller positions the result unchecked, and the card
        // keeps its cell and caption in the grid.
        return eng::Node::create();
    }
    eng::Sprite* face = eng::Sprite::create();
    // The second picture is a fallback for type 16 alone, tried once its regular picture could not
    // be shown.
    if (!PictureUtil::showImageOrFrame(face, iconPicture(reward)) && type == 16)
        (void)PictureUtil::showImageOrFrame(face, "shop_6.png");
    // The mark is laid over the face at half its width and height, so the face needs its picture,
    // and with it its size, before this point.
    if (const char* mark = RewardTypes::fragmentMark(type, reward->getItemId())) {
        eng::Sprite* over = picture(mark);
        over->setPosition(face->contentSize().width / 2, face->contentSize().height / 2);
        face->add(over);
    }
    // These rewards have no preview. A bare sprite is enough, and openPreviewAt passes over it
    // because it is not a BaseShowNode.
    if (type != BaseShowNode::kFragment && type != BaseShowNode::kRewardBox && type != BaseShowNode::kSkillBook)
        return face;
    // The wrapper carries the type and the reward that openPreviewAt reads back when the icon is
    // tapped.
    BaseShowNode* shown = BaseShowNode::create();
    shown->setType(type);
    shown->setRewardData(reward);
    shown->setContentSize(kIconSize);
    shown->setAnchorPoint(eng::Point(0.5f, 0.5f));
    // The middle of the 56 by 56 wrapper, which is (28, 28).
    face->setPosition(kIconSize.width / 2, kIconSize.height / 2);
    shown->add(face);
    return shown;
}

/// True when the world point lies in the node's rectangle.
bool contains(const eng::Node* node, eng::Point world)
{
    // Comparing in the node's own coordinates takes its position, its scale and the list's
    // scrolling into account; points on the edge count as inside.
    const eng::Point local = node->worldToLocal(world);
    const eng::Size size = node->contentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// Takes null because a layout member stays unset when the layout has no node of that name.
void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

}  // namespace

BattleRewardLayer::~BattleRewardLayer()
{
    // Drops the observers registered under this object, so that a later post does not call into a
    // destroyed page.
    eng::Notifications::shared().forgetAll(this);
}

bool BattleRewardLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that matches and yields false when none does. A member
    // missing here would stay null, and the null checks elsewhere would then silently skip it.
    return bind("_mask", _mask) || bind("_rewardNode", _rewardNode) || bind("_rewardBg", _rewardBg) ||
           bind("_alertNode", _alertNode) || bind("_titleLabel1", _titleLabel1) || bind("_masterNode", _masterNode) ||
           bind("_masterMenu", _masterMenu) || bind("_masterMenu2", _masterMenu2) ||
           bind("_levelupNode", _levelupNode) || bind("_particleNode", _particleNode) || bind("_i0n1", _i0n1) ||
           bind("_i0n2", _i0n2) || bind("_i1n1", _i1n1) || bind("_i1n2", _i1n2) || bind("_i2n1", _i2n1) ||
           bind("_i2n2", _i2n2) || bind("_i3n1", _i3n1) || bind("_i3n2", _i3n2) || bind("_i4n1", _i4n1) ||
           bind("_i4n2", _i4n2) || bind("_i5n1", _i5n1) || bind("_i5n2", _i5n2) || bind("_i6", _i6) ||
           bind("_i7", _i7) || bind("_levelupN1", _levelupN1) || bind("_levelupN2", _levelupN2) ||
           bind("_levelupN3", _levelupN3) || bind("_levelupN4", _levelupN4) ||
           bind("_levelupMenuNode", _levelupMenuNode) || bind("_levelupMenu", _levelupMenu);
}

eng::MenuSelector BattleRewardLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    // The strings have to match the selector names in the layout. "onClickGo" leads to the same
    // method as the guide step observed in onNodeLoaded, so button and tutorial take one path.
    return eng::selectorFor(this, target, name,
                            {{"onClickCancel", &BattleRewardLayer::onClickCancel},
                             {"onClickGo", &BattleRewardLayer::changeLayerToLevelUp},
                             {"onClickUpgrade", &BattleRewardLayer::onClickUpgrade},
                             {"onClickLuckdraw", &BattleRewardLayer::onClickLuckdraw},
                             {"onClickCardGroup", &BattleRewardLayer::onClickCardGroup},
                             {"onClickGold", &BattleRewardLayer::onClickGold},
                             {"onClickShop", &BattleRewardLayer::onClickShop},
                             {"onClickTrade", &BattleRewardLayer::onClickTrade}});
}

void BattleRewardLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    // Together with ccTouchBegan returning true this keeps touches from reaching the layers
    // beneath the page.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // A battle may have run faster; the reward plays at normal speed.
    eng::Scheduler::shared().setTimeScale(1.0f);
    // Added before a show method runs, because the icons are looked up by picture name.
    eng::SpriteFrames::shared().addSheet("commonIcon.plist");
    setShown(_masterNode, false);
    setShown(_levelupNode, false);
    // Puts the mask and the reward node in the pop-up's starting state. Pages that slide in
    // instead need the scale set back to 1, which enter() does.
    PopupMotion::prepare(_mask, _rewardNode);
    // The menus take the page's own priority, since the page swallows touches and would otherwise
    // compete with its own buttons.
    if (_masterMenu != nullptr) _masterMenu->setPriority(kTouchPriority);
    if (_masterMenu2 != nullptr) _masterMenu2->setPriority(kTouchPriority);
    if (_levelupMenu != nullptr) _levelupMenu->setPriority(kTouchPriority);
    rewardList_ = eng::ScrollView::create(kListSize);
    rewardList_->setDirection(eng::ScrollDirection::Vertical);
    rewardList_->setPosition(kListPosition);
    rewardList_->setPriority(kListPriority);
    // As a child of the reward node the list moves, scales and hides with it; without that node
    // the page itself holds the list.
    if (_rewardNode != nullptr) {
        _rewardNode->add(rewardList_);
    } else {
        add(rewardList_);
    }
    // Runs on loading, before it is known which show method follows, so the current helper is
    // marked whatever the page goes on to show.
    setFriendDisAble();
    GuideModel* guide = GuideModel::sharedGuideModel();
    // The overlay appears while the tutorial is running and stands at this very step.
    if (guide->getSuperIOGuild() == 1 && guide->getGuideTag() == kRewardGuideStep) {
        if (auto* scene = BaseController::running()) (void)scene->showGuideLayer();
    }
    eng::Notifications& centre = eng::Notifications::shared();
    // These posts finish what a button or a model request began: the handlers open the next page
    // or fill this one once the data is there.
    centre.observe(this, &BattleRewardLayer::doGotFbReward, kPostFbReward);
    centre.observe(this, &BattleRewardLayer::changeLayerToLevelUp, guideStepName(52));
    centre.observe(this, &BattleRewardLayer::doGotTrophyList, kPostTrophyList);
    centre.observe(this, &BattleRewardLayer::doGotMysteryShop, kPostMysteryShop);
    observeCommand(this, kCmdTradeInfo, &BattleRewardLayer::doTradeInfo);
}

void BattleRewardLayer::setFriendDisAble()
{
    Friend* helper = StageModel::sharedStageModel()->getCurFriend();
    eng::List* friends = FriendModel::sharedFriendModel()->getFriendList();
    // A helper who is not in the friend list, or no helper at all, leaves the list untouched and
    // causes no update.
    if (helper == nullptr || friends == nullptr || !friends->contains(helper)) return;
    const std::string id = TextValue::of(helper->getFriendId());
    for (eng::Object* o : *friends) {
        auto* one = dynamic_cast<Friend*>(o);
        // Matched by id rather than by object, so a second entry for the same friend is marked as
        // used too.
        if (one != nullptr && TextValue::of(one->getFriendId()) == id) one->setIsUseAble(false);
    }
    StageModel::sharedStageModel()->updateFriendList();
}

void BattleRewardLayer::doGotFbReward(eng::Object*)
{
    // The post's payload is ignored; the rewards are read from StageModel.
    show4FbReward();
}

void BattleRewardLayer::changeLayerToLevelUp(eng::Object*)
{
    MainGameController* main = MainScenePage::runningMain();
    if (main == nullptr) return;
    // Set before the change of layer so that the bottom bar comes back with the next page.
    main->setIsBottomWillShow(true);
    FriendModel* friends = FriendModel::sharedFriendModel();
    friends->setTrophyType(kLevelMissions);
    // False means there is nothing to wait for, and the trophy page opens at once. Otherwise the
    // opening is left to the observer of kPostTrophyList, which ends in the same method.
    if (!friends->lazyTrophyList()) doGotTrophyList(nullptr);
}

void BattleRewardLayer::doGotTrophyList(eng::Object*)
{
    changeLayerWithAction("TrophyListLayer", "trophyListLayer.ccbi");
}

void BattleRewardLayer::onClickUpgrade(eng::Object*)
{
    MainScenePage::open(&MainGameController::changeLayerToUpgrade, MainGameController::kPageUpgrade);
}

void BattleRewardLayer::onClickLuckdraw(eng::Object*)
{
    MainScenePage::open(&MainGameController::changeLayerToLuckydraw, MainGameController::kPageLuckydraw);
}

void BattleRewardLayer::onClickGold(eng::Object*)
{
    MainGameModel::sharedMainGameModel()->setIsFromHome(true);
    MainScenePage::open(&MainGameController::changeLayerToGold, MainGameController::kPageGold);
}

void BattleRewardLayer::onClickCardGroup(eng::Object*)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // A highest level of 201 still gets the alert and stays on this page; 202 opens the card
    // groups. No role counts as locked.
    if (role == nullptr || role->getMaxLevelId() <= kCardGroupLockedTo) {
        if (auto* scene = BaseController::running()) scene->showAlertBox(kAlertInfo43, nullptr);
        return;
    }
    if (MainGameController* main = MainScenePage::runningMain()) main->setIsBottomWillShow(true);
    MainScenePage::open(&MainGameController::changeLayerToCardGroup, MainGameController::kPageCardGroup);
}

void BattleRewardLayer::onClickShop(eng::Object*)
{
    // Starts the request only; the page opens in doGotMysteryShop when kPostMysteryShop arrives.
    ShopModel::sharedShopModel()->mysteryShop();
}

void BattleRewardLayer::doGotMysteryShop(eng::Object*)
{
    MainScenePage::open(&MainGameController::changeLayerToMysteryShop, MainGameController::kPageMysteryShop);
}

void BattleRewardLayer::onClickTrade(eng::Object*)
{
    // The answer comes back under the same command and reaches doTradeInfo through the observer
    // set in onNodeLoaded.
    SocketClient::shareSocketClient()->sendData(kCmdTradeInfo, RequestBody::withPlayerId());
}

void BattleRewardLayer::doTradeInfo(eng::Object* body)
{
    AlertBoxLayer::doTradeInfo(body);
}

void BattleRewardLayer::setTitle(const std::string& text)
{
    if (_titleLabel1 != nullptr) _titleLabel1->setText(text);
}

// A pop-up grows in place over the mask; the other form slides in like a regular layer and must
// first undo the scale left by PopupMotion::prepare.
void BattleRewardLayer::enter(bool popup)
{
    if (popup) {
        playShowAction();
    } else {
        if (_rewardNode != nullptr) _rewardNode->setScale(1);
        loadLayerWithAction();
    }
}

void BattleRewardLayer::addPlaceLabel(const std::string& text, float y)
{
    if (_rewardNode != nullptr) _rewardNode->add(label(text, 12, eng::Point(110, y), eng::Point(0.5f, 0.5f)));
}

void BattleRewardLayer::show4Battle(int kind)
{
    battleKind_ = kind;
    // Hidden for the forms that slide in; playShowAction turns it on again for those that pop up.
    setShown(_mask, false);
    if (_rewardNode != nullptr) _rewardNode->setScale(1);
    BattleModel* model = BattleModel::shareBattleModel();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    StageModel* stages = StageModel::sharedStageModel();
    const int type = model->getBattleType();
    Battle* battle = model->getBattle();
    // The page can be opened with no battle held (a page id given by hand,
    // or a session that began after the battle); it then shows the not-won
    // form with what the saved settings still know, and leaves as usual.
    if (battle == nullptr)
        eng::log("BattleRewardLayer: no battle is held; the reward of kind %d shows no result", kind);
    MusouModel* towers = MusouModel::sharedMusouModel();
    const std::string towerName =
        towers->getFightTower() != nullptr ? TextValue::of(towers->getFightTower()->getTowerName()) : std::string();
    if (battle != nullptr && battle->getBattleResult() == kWon) {
        setTitle(config->getText(kTitleRewardBattle));
        // A won fight for a tower place lists no rewards: it names the tower and the place taken,
        // on a smaller background.
        if (type == BattleModel::kBattleTypeTowerPlayer) {
            addPlaceLabel("[" + towerName + "]", 250);
            addPlaceLabel(towers->getMusouPosText(towers->getFightOccupyPos()), 230);
            if (_rewardBg != nullptr) _rewardBg->setPreferredSize(eng::Size(260, 110));
        } else {
            // Rewards are nested, a list of PlayerReward entries each with its own list, and are
            // flattened here into one. Entries of another type or without a list are skipped, and
            // a battle that granted nothing gives an empty list.
            eng::List* all = eng::List::create();
            if (eng::List* granted = battle->getRewardList()) {
                for (eng::Object* o : *granted) {
                    auto* one = dynamic_cast<PlayerReward*>(o);
                    if (one == nullptr || one->getRewardList() == nullptr) continue;
                    for (eng::Object* r : *one->getRewardList()) all->push(r);
                }
            }
            processRewardData(all);
        }
    } else {
        setTitle(config->getText(kTitleRewardBattleFail));
        std::string first;
        std::string second;
        // Tells a kind of battle with no second line from one whose second name is merely missing;
        // only the latter falls back on the saved name.
        bool hasSecond = false;
        if (type == BattleModel::kBattleTypeStage) {
            if (Stage* stage = stages->getCurStage()) first = TextValue::of(stage->getStageName());
            if (Level* level = stages->getCurLevel()) second = TextValue::of(level->getLevelName());
            hasSecond = true;
        } else if (type == BattleModel::kBattleTypeNightmare || type == BattleModel::kBattleTypeActivity) {
            if (NightmareStage* dungeon = stages->getCurNightmareStage())
                first = TextValue::of(dungeon->getStageName());
        } else if (type == BattleModel::kBattleTypeTowerPass) {
            first = towerName;
            if (TowerPassData* pass = towers->getFightTowerPass()) second = TextValue::of(pass->getPassName());
            hasSecond = true;
        } else if (type == BattleModel::kBattleTypeTowerPlayer) {
            first = towerName;
            if (MusouPlayer* holder = towers->getFightPlayer()) second = TextValue::of(holder->getPlayerName());
            hasSecond = true;
        } else if (type == BattleModel::kBattleTypeDld) {
            if (DldInfo* entry = towers->getCurDldInfo()) first = TextValue::of(entry->getNameTw());
        }
        eng::Settings& settings = eng::Settings::shared();
        // The models may no longer hold the place, for example when no battle is held, so the
        // names saved in the settings fill the gaps. A battle type not handled above also ends up
        // here with an empty first name.
        if (first.empty()) first = settings.getString(kCurStageName);
        if (hasSecond && second.empty()) second = settings.getString(kCurLevelName);
        addPlaceLabel("[" + first + "]", 250);
        if (hasSecond) addPlaceLabel("[" + second + "]", 230);
        if (_rewardBg != nullptr) _rewardBg->setPreferredSize(eng::Size(260, 340));
        setShown(_masterNode, true);
    }
    // Switches off the list's own touch handling. Taps on icons still work, because they go
    // through the page's ccTouchEnded.
    rewardList_->setTouchEnabled(false);
    // These two kinds pop up and are later closed by hideAction; the others slide in.
    enter(kind == kShowDungeon || kind == kShowTowerOccupy);
    // Read by leave() to pick the next screen.
    showType_ = kind;
}

void BattleRewardLayer::show4Explore(eng::List* rewards)
{
    setTitle(ConfigDataModel::shareConfigDataModel()->getText(kTitleRewardBattle));
    processRewardData(rewards);
    enter(false);
    showType_ = kShowExplore;
}

void BattleRewardLayer::show4FbReward()
{
    StageModel* stages = StageModel::sharedStageModel();
    eng::List* rewards = stages->getFbRewardList();
    // With nothing granted the alert node takes the reward node's place and the list is not
    // filled.
    if (rewards == nullptr || rewards->empty()) {
        setShown(_rewardNode, false);
        setShown(_alertNode, true);
        enter(false);
        return;
    }
    setTitle(ConfigDataModel::shareConfigDataModel()->getText(kTitleRewardStage));
    // Restores what an earlier call with an empty list may have hidden.
    setShown(_rewardNode, true);
    setShown(_alertNode, false);
    processRewardData(rewards);
    enter(false);
    showType_ = kShowDungeonReward;
    // This is StageModel's own list, so it is emptied after its entries have been drawn and the
    // same grant is not listed twice.
    rewards->clear();
}

// Shared ending of the grants that differ in nothing but their title. kShowPopup has no case in
// leave(), so closing such a page just shrinks it away and leads nowhere else.
void BattleRewardLayer::fillPopup(eng::List* rewards, const std::string& title)
{
    setTitle(title);
    processRewardData(rewards);
    enter(true);
    showType_ = kShowPopup;
}

void BattleRewardLayer::show4StageReward(eng::List* rewards)
{
    fillPopup(rewards, ConfigDataModel::shareConfigDataModel()->getText(kTitleRewardStage));
}

void BattleRewardLayer::show4SignReward(eng::List* rewards)
{
    fillPopup(rewards, ConfigDataModel::shareConfigDataModel()->getText(kTitleRewardSign));
}

void BattleRewardLayer::show4VipReward(eng::List* rewards)
{
    fillPopup(rewards, ConfigDataModel::shareConfigDataModel()->getText(kTitleRewardVip));
}

void BattleRewardLayer::show4Treasure(eng::List* rewards)
{
    fillPopup(rewards, ConfigDataModel::shareConfigDataModel()->getText(kTitleRewardTreasure));
}

void BattleRewardLayer::show4Coupon(eng::List* rewards)
{
    fillPopup(rewards, ConfigDataModel::shareConfigDataModel()->getText(kTitleRewardPresent));
}

void BattleRewardLayer::show4Mystery(eng::List* rewards)
{
    fillPopup(rewards, ConfigDataModel::shareConfigDataModel()->getText(kTitleMysteryShop));
}

void BattleRewardLayer::show4DIYNameReward(eng::List* rewards, eng::Text* title)
{
    fillPopup(rewards, TextValue::of(title));
}

// Splits the rewards in two: plain amounts become text lines at the top, items are collected and
// laid out below once the number of lines is known. Nodes are added without removing earlier ones,
// so a page takes one filled list.
void BattleRewardLayer::processRewardData(eng::List* rewards)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    eng::Node* content = rewardList_->container();
    int lineCount = 0;
    // Counted references keep the rewards alive after the ordered list of the loop below is gone.
    std::vector<eng::Ref<Reward>> icons;
    for (const eng::Ref<Reward>& reward : RewardTypes::battleOrder(rewards)) {
        const int type = reward->getRewardType();
        if (RewardTypes::isItem(type)) {
            icons.push_back(reward);
            continue;
        }
        const char* key = RewardTypes::nameKey(type);
        // A reward without a name is skipped before the count goes up, so it leaves no blank line.
        if (key == nullptr) continue;
        // Lines are 20 apart going down: the first at 250, the second at 230, the third at 210.
        const float y = 250.0f - 20.0f * static_cast<float>(lineCount);
        std::string text;
        // Currencies show their picture and the bare amount; the rest spell out their name before
        // it.
        if (const char* icon = RewardTypes::currencyPicture(type)) {
            eng::Sprite* piece = eng::Sprite::create();
            PictureUtil::showImageOrFrame(piece, icon);
            piece->setPosition(93, y);
            content->add(piece);
            text = std::to_string(reward->getCount());
            content->add(label(text, 12, eng::Point(119, y), eng::Point(0, 0.5f)));
        } else {
            text = config->getText(key) + ":    " + std::to_string(reward->getCount());
            content->add(label(text, 12, eng::Point(80, y), eng::Point(0, 0.5f)));
        }
        // Keeps the text as shown, in order, beside the types gathered in icons_.
        lines_.push_back(text);
        ++lineCount;
    }
    const std::size_t placed = std::min(icons.size(), kMaxIcons);
    for (std::size_t k = 0; k < placed; ++k) {
        const Reward* reward = icons[k].get();
        const int column = static_cast<int>(k) % kIconColumns;
        const int row = static_cast<int>(k) / kIconColumns;
        // Icons fill rows of three, 80 apart, starting below the lines. With two lines the fifth
        // icon (k = 4) is in column 1 of row 1, at x = 30 + 80 = 110 and y = 230 - 50 - 80 = 100.
        const eng::Point at(30.0f + 80.0f * static_cast<float>(column),
                            230.0f - 25.0f * static_cast<float>(lineCount) - 80.0f * static_cast<float>(row));
        // The frame goes in before the icon so that it is drawn behind it.
        eng::Sprite* frame = picture("touxiangkuang.png");
        frame->setPosition(at);
        content->add(frame);
        eng::Node* icon = rewardIcon(icons[k].get());
        icon->setPosition(at);
        content->add(icon);
        const auto [caption, size] = iconCaption(reward);
        if (!caption.empty()) content->add(label(caption, size, eng::Point(at.x, at.y - 40), eng::Point(0.5f, 0.5f)));
        icons_.push_back(reward->getRewardType());
    }
    // Rounds up: seven icons give (7 + 2) / 3 = 3 rows, and no icons give 0.
    const int rows = static_cast<int>((placed + kIconColumns - 1) / kIconColumns);
    // Not less than the visible height of 260. Two lines and three rows need 40 + 240 + 40 = 320,
    // which makes the content taller than the view.
    const float height =
        std::max(kListSize.height, 20.0f * static_cast<float>(lineCount) + 80.0f * static_cast<float>(rows) + 40);
    rewardList_->setContainerSize(eng::Size(kListSize.width, height));
}

void BattleRewardLayer::playShowAction()
{
    // Needed because show4Battle hides the mask before it calls enter().
    if (_mask != nullptr) _mask->setVisible(true);
    PopupMotion::open(_mask, _rewardNode);
}

// Closes a pop-up: the mask fades while the reward node shrinks over the same time, then the page
// is detached and `then` runs. An empty `then` is allowed.
void BattleRewardLayer::hideAction(std::function<void()> then)
{
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(PopupMotion::kSeconds, 0));
    // Detaching may release the last other reference to the page, so the callback holds its own
    // until it has finished.
    eng::Ref<BattleRewardLayer> self(this);
    auto finish = [self, then] {
        self->detach(true);
        if (then) then();
    };
    // With nothing to shrink there is no animation to wait for, and the page goes at once.
    if (_rewardNode == nullptr) {
        finish();
        return;
    }
    _rewardNode->run(
        eng::Sequence::create({eng::ScaleTo::create(PopupMotion::kSeconds, 0), eng::CallFunc::create(finish)}));
}

bool BattleRewardLayer::ccTouchBegan(eng::Touch* touch)
{
    touchStart_ = touch->location();
    moved_ = false;
    if (eng::Node* content = rewardList_ != nullptr ? rewardList_->container() : nullptr) {
        // Halts whatever the list's nodes are still animating as soon as a finger comes down.
        for (eng::Node* child : content->children()) child->stopActions();
    }
    // Claims the touch, without which the moved and ended calls would not follow.
    return true;
}

void BattleRewardLayer::ccTouchMoved(eng::Touch* touch)
{
    // Sideways movement is ignored. Once set the flag holds until the next touch begins, so
    // dragging back to the start does not turn a scroll into a tap.
    if (std::fabs(touch->location().y - touchStart_.y) >= kMoveThreshold) moved_ = true;
}

void BattleRewardLayer::onClickCancel(eng::Object*)
{
    leave();
}

void BattleRewardLayer::ccTouchEnded(eng::Touch* touch)
{
    if (moved_) return;
    AudioUtil::sharedAudioUtil()->playTouchSound();
    // A tap inside the list ends here even when it hits no icon, so leaving takes a tap beside it.
    // levelupShown_ is tested as well because showLevelup hides the list's parent, not the list
    // itself.
    if (rewardList_ != nullptr && rewardList_->isVisible() && !levelupShown_ &&
        contains(rewardList_, touch->location())) {
        openPreviewAt(touch->location());
        return;
    }
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // The level-up panel comes between the rewards and leaving. Clearing the role's flag keeps it
    // from appearing again, and the next tap goes on to leave().
    if (role != nullptr && role->getIsLevelUp() && !levelupShown_ && role->getQuindleSuperIO()) {
        showLevelup();
        role->setIsLevelUp(false);
        return;
    }
    leave();
}

void BattleRewardLayer::showLevelup()
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    if (guide->getSuperIOGuild() == 1 && guide->getGuideTag() == kLevelupGuideStep) {
        if (auto* scene = BaseController::running()) (void)scene->showGuideLayer();
    }
    // From here on a tap leaves the page instead of opening a preview or this panel again.
    levelupShown_ = true;
    setShown(_rewardNode, false);
    setShown(_levelupNode, true);
    if (eng::Particles* sparks = eng::Particles::create(kLevelupParticles)) {
        sparks->setAutoRemoveOnFinish(true);
        sparks->setPosition(eng::Point(0, 0));
        (_particleNode != nullptr ? _particleNode : this)->add(sparks);
    } else {
        eng::log("BattleRewardLayer: %s could not be read; the level-up shows no sparks", kLevelupParticles);
    }
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // Without a role the panel stays up with the texts of its layout.
    if (role == nullptr) return;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // The role already holds the new level, so the old values come from the row one below it.
    const int level = role->getLevel();
    const LevelExpData* before = config->getLevelExpData(level - 1);
    const LevelExpData* after = config->getLevelExpData(level);
    // A missing row, such as the one below the lowest level, counts as 0.
    auto of = [](const LevelExpData* row, int (LevelExpData::*field)() const) {
        return row != nullptr ? (row->*field)() : 0;
    };
    auto pair = [](eng::TextLabel* was, eng::TextLabel* now, const std::string& old, const std::string& fresh) {
        if (was != nullptr) was->setText(old);
        if (now != nullptr) now->setText(fresh);
    };
    auto number = [&pair](eng::TextLabel* was, eng::TextLabel* now, int old, int fresh) {
        pair(was, now, std::to_string(old), std::to_string(fresh));
    };
    pair(_i0n1, _i0n2, eng::formatString("Lv.%d", level - 1), eng::formatString("Lv.%d", level));
    number(_i1n1, _i1n2, of(before, &LevelExpData::getCardInGroup), of(after, &LevelExpData::getCardInGroup));
    const TradeData* oldTrade = config->getTradeData(level - 1);
    const TradeData* newTrade = config->getTradeData(level);
    // The row is left out when the old level had no trade data; a missing row for the new level
    // shows 0.
    setShown(_levelupN1, oldTrade != nullptr);
    if (oldTrade != nullptr) number(_i2n1, _i2n2, oldTrade->getGain(), newTrade != nullptr ? newTrade->getGain() : 0);
    const VipData* vip = config->getVipData(role->getVipLevel());
    // Added to both sides so that the totals are the role's real ones. With 10 such points, 50 and
    // 52 from the levels show as 60 and 62, and the change still comes from the level alone.
    const int vipPoints = vip != nullptr ? vip->getActivePoint() : 0;
    const int oldPoints = of(before, &LevelExpData::getActionCnt) + vipPoints;
    const int newPoints = of(after, &LevelExpData::getActionCnt) + vipPoints;
    number(_i3n1, _i3n2, oldPoints, newPoints);
    // A row whose value did not change is hidden, here and for the friends below.
    setShown(_levelupN2, oldPoints != newPoints);
    const int oldFriends = of(before, &LevelExpData::getFriendCnt);
    const int newFriends = of(after, &LevelExpData::getFriendCnt);
    number(_i4n1, _i4n2, oldFriends, newFriends);
    setShown(_levelupN3, oldFriends != newFriends);
    number(_i5n1, _i5n2, of(before, &LevelExpData::getHp), of(after, &LevelExpData::getHp));
    showLevelMissions(level);
    if (eng::Timelines* timelines = eng::Timelines::of(this)) (void)timelines->run(kLevelupTimeline);
}

// Shows the mission reached at this level together with the next one, or hides both rows when
// either is missing.
void BattleRewardLayer::showLevelMissions(int level)
{
    FriendModel* friends = FriendModel::sharedFriendModel();
    // The list may not have been filled yet in this session; it is then built from the
    // configuration data.
    if (friends->getLevelMessionList()->empty()) friends->getAllTrophyFromData();
    bool atLevel = false;
    int next = kNoNextMission;
    for (eng::Object* o : *friends->getLevelMessionList()) {
        auto* mission = dynamic_cast<TrophyReward*>(o);
        const TrophyRewardData* row = mission != nullptr ? mission->getData() : nullptr;
        if (row == nullptr || row->getSmallType() != kLevelMissionKind) continue;
        const int missionLevel = row->getValueY();
        if (missionLevel == level) atLevel = true;
        // Keeps the lowest level above the role's, whatever the order of the list. With missions
        // at 5, 10 and 15, level 10 shows 10 and 15, while level 12 hides the rows because no
        // mission falls on it.
        if (missionLevel > level) next = std::min(next, missionLevel);
    }
    if (atLevel && next != kNoNextMission) {
        if (_i6 != nullptr) _i6->setText(eng::formatString("Lv.%d", level));
        if (_i7 != nullptr) _i7->setText(eng::formatString("Lv.%d", next));
        setShown(_levelupN4, true);
        return;
    }
    setShown(_levelupN4, false);
    // Shifts the menu relative to where it stands, so a second call would move it further;
    // showLevelup runs once per page, which keeps it to one shift.
    if (_levelupMenuNode != nullptr)
        _levelupMenuNode->setPosition(_levelupMenuNode->position() + eng::Point(0, kMissionRowsHeight));
}

void BattleRewardLayer::openPreviewAt(eng::Point tap)
{
    // The list also holds frames, captions and text lines. They may contain the tap as well, so
    // the search goes on past them until it meets a card head or an icon with a reward.
    for (eng::Node* child : rewardList_->container()->children()) {
        if (!contains(child, tap)) continue;
        if (auto* head = dynamic_cast<CardHeadNode*>(child)) {
            auto* scene = BaseController::running();
            if (scene != nullptr && head->getCardData() != nullptr) scene->showCardDetailData(head->getCardData());
            return;
        }
        auto* icon = dynamic_cast<BaseShowNode*>(child);
        if (icon == nullptr || icon->getRewardData() == nullptr) continue;
        // Skill books are wrapped like the others but open no preview, which ends the search.
        if (icon->getType() != BaseShowNode::kFragment && icon->getType() != BaseShowNode::kRewardBox) return;
        eng::Scene* scene = MainGameController::sharedMainGameController();
        // The main scene is preferred; elsewhere, as in a dungeon, the running scene takes the
        // preview.
        if (scene == nullptr) scene = BaseController::running();
        auto* preview =
            scene != nullptr ? eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi") : nullptr;
        if (preview == nullptr) return;
        scene->add(preview, BaseController::kAlertZ, BaseController::kAlertTag);
        const int item = icon->getRewardData()->getItemId();
        if (icon->getType() == BaseShowNode::kFragment) {
            preview->initWithFragment(item);
        } else {
            preview->initWithRewardBox(ConfigDataModel::shareConfigDataModel()->getRewardBoxData(item));
        }
        // Places the preview at the height of the tap.
        preview->setMainPositionY(tap.y);
        return;
    }
}

void BattleRewardLayer::leave()
{
    // The way out is animated, so a second tap can arrive before the page is gone; it must not
    // start another change of layer.
    if (leaving_) return;
    if (GuideModel::sharedGuideModel()->getSuperGuideTag() == kSuperGuideReward) {
        if (auto* scene = BaseController::running()) {
            scene->showSuperGuideLayer();
        }
    }
    BattleModel* model = BattleModel::shareBattleModel();
    const int type = model->getBattleType();
    MainGameController* main = MainGameController::sharedMainGameController();
    // For these battle types the bottom bar is not called back here, though some of the cases
    // below still do so for the screen they open.
    const bool keepsBarsAway = type == 2 || type == 10 || type == 7 || type == 8 || type == 12;
    if (!keepsBarsAway && main != nullptr) main->setIsBottomWillShow(true);
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    Level* level = StageModel::sharedStageModel()->getCurLevel();
    // True after a campaign battle on level 207, or whenever the role's highest level is 300 or
    // more.
    if ((type == BattleModel::kBattleTypeStage && level != nullptr && level->getLevelId() == kReviewLevel) ||
        (role != nullptr && role->getMaxLevelId() > kReviewMaxLevel)) {
        AndroidUtils::sharedAndroidUtils()->setIsShowReview(true);
    }

    StageModel* stages = StageModel::sharedStageModel();
    Friend* helper = stages->getCurFriend();
    switch (showType_) {
        case kShowStage:
            leaving_ = true;
            // A helper who has a card leads to the friend box; without one the page goes straight
            // home.
            if (helper != nullptr && helper->getFriendCard() != nullptr) {
                changeLayerWithAction("FriendBoxLayer", "friendBoxLayer.ccbi");
            } else {
                if (main != nullptr) main->setIsBottomWillShow(true);
                changeLayerWithAction("HomeLayer", "homeLayer.ccbi");
            }
            break;
        case kShowDungeon:
            leaving_ = true;
            if (stages->getIsNewFriend() && helper != nullptr) {
                // Cleared before the box opens, so the same new friend is not offered again on a
                // later page.
                stages->setIsNewFriend(false);
                // The controller is looked up when the callback runs, after the page has been
                // detached, as the dungeon scene may be gone by then.
                hideAction([] {
                    if (DungeonController* dungeon = DungeonController::sharedDungeonController())
                        dungeon->showFriendBox();
                });
            } else {
                hideAction([] {
                    if (DungeonController* dungeon = DungeonController::sharedDungeonController())
                        dungeon->showClearInfo();
                });
            }
            break;
        case kShowHub:
            leaving_ = true;
            if (main != nullptr) main->setIsBottomWillShow(true);
            changeLayerWithAction("HomeLayer", "homeLayer.ccbi");
            break;
        case kShowDungeonReward:
            leaving_ = true;
            if (NightmareStage* dungeon = stages->getCurNightmareStage()) {
                // Marked once the dungeon's own reward has been shown and the page is left.
                dungeon->setIsStageIsWipeAble(true);
            } else {
                eng::log("BattleRewardLayer: no current dungeon to mark as wipeable");
            }
            if (main != nullptr) main->setIsBottomWillShow(true);
            // Activity dungeons return to their own list, the others to the nightmare list.
            if (stages->getStageType() == BattleModel::kBattleTypeActivity) {
                changeLayerWithAction("StageActiveLayer", "stageActiveLayer.ccbi");
            } else {
                changeLayerWithAction("NightmareStageLayer", "nightmareStageLayer.ccbi");
                // The title bar comes back with its next refresh.
                if (main != nullptr && main->getTitleLayer() != nullptr) {
                    main->getTitleLayer()->setVisible(false);
                    main->getTitleLayer()->setIsLayerVisible(true);
                }
            }
            break;
        case kShowExplore:
            leaving_ = true;
            if (main != nullptr) main->setIsBottomWillShow(true);
            // A new friend is shown first; otherwise the player returns to the preparation screen
            // the exploration was started from.
            if (stages->getIsNewFriend()) {
                stages->setIsNewFriend(false);
                changeLayerWithAction("FriendBoxLayer", "friendBoxLayer.ccbi");
            } else {
                changeLayerWithAction("BattleReadyLayer", "battleReadyLayer.ccbi");
            }
            break;
        case kShowDld:
            leaving_ = true;
            if (main != nullptr) main->setIsBottomWillShow(true);
            changeLayerWithAction("DLDLayer", "dLDLayer.ccbi");
            break;
        case kShowNanban:
            leaving_ = true;
            if (main != nullptr) main->setIsBottomWillShow(true);
            changeLayerWithAction("NanbanLayer", "nanbanLayer.ccbi");
            break;
        default:
            // Pop-ups and the won tower place end here: the page closes and what lies beneath it
            // is in view again.
            leaving_ = true;
            hideAction();
            break;
    }
}
