/*
 * Shows the role's health, the current buffs and the battle cards in large form, and leads on to
 * the group screen, the props, the enemy's detail or the fight. The figures are read from the
 * shared Nanban model while the screen loads and are not refreshed afterwards. The props and enemy
 * actions only send a request; the observers registered at load do the visible part when the
 * answer is posted. A touch is turned into a place index by the big card node, then into the card
 * whose detail is shown.
 */
#include "View/Nanban/NanbanGotoDefenseLayer.h"

#include <cstdlib>

#include "View/Arena/ArenaRoundDetailLayer.h"
#include "View/Card/CardNode.h"
#include "View/Nanban/NanbanBuffNode.h"
#include "View/Nanban/NanbanCardGroupBigNode.h"
#include "View/ScreenTitle.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/NanbanModel.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"

namespace {
// Shows nothing when no base scene is running. No delegate is passed, so closing the alert calls
// nothing on this screen.
void alert(const char* key)
{
    const std::string text = ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
    if (auto* scene = BaseController::running()) scene->showAlertBox(text.c_str(), nullptr);
}
}  // namespace

NanbanGotoDefenseLayer::~NanbanGotoDefenseLayer()
{
    // The centre holds this screen as a receiver; without this, a later post would call a
    // destroyed object.
    eng::Notifications::shared().forgetAll(this);
}

bool NanbanGotoDefenseLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_cardGroupPlace", _cardGroupPlace) || bind("_progressPlace", _progressPlace) ||
           bind("_hpTTF", _hpTTF) || bind("_buff1", _buff1) || bind("_buff2", _buff2) || bind("_buff3", _buff3) ||
           bind("_buff4", _buff4);
}

eng::MenuSelector NanbanGotoDefenseLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"showEnemyCardGroup", &NanbanGotoDefenseLayer::showEnemyCardGroup}});
}

void NanbanGotoDefenseLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(ScreenText::text(kNanbanUseProps)));
    ScreenTitle::setUp(this, ScreenText::text(kTitleNanban), "NanbanConfigLayer", "nanbanConfigLayer.ccbi", entries);
    setupView();
    auto* big = eng::LayoutReader().readAs<NanbanCardGroupBigNode>("nanbanCardGroupBigNode.ccbi");
    if (big == nullptr) {
        eng::log("NanbanGotoDefenseLayer: nanbanCardGroupBigNode.ccbi could not be read; no battle cards");
    } else {
        // Set only after a successful read, which is why ccTouchEnded tests it for null.
        cardGroupBigNode_ = big;
        big->showCardGroup(NanbanModel::sharedNanbanModel()->getNanbanCardGroup());
        // Without the place in the layout the cards go on the screen itself, so they are still
        // shown.
        if (_cardGroupPlace != nullptr) {
            _cardGroupPlace->add(big);
        } else {
            add(big);
        }
    }
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &NanbanGotoDefenseLayer::doGotProps, kPostNanbanProps);
    centre.observe(this, &NanbanGotoDefenseLayer::doGotEnemyDetail, kPostNanbanEnemyDetail);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(false);
    loadLayerWithAction();
}

void NanbanGotoDefenseLayer::setupView()
{
    showHpProgress();
    showBuff();
}

void NanbanGotoDefenseLayer::showHpProgress()
{
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    const int current = model->getRoleCurrentHp();
    const int full = model->getRoleInitialHp();
    if (_progressPlace != nullptr) {
        eng::Sprite* bottom = eng::Sprite::create();
        (void)PictureUtil::showFrame(bottom, "progressBottom.png");
        _progressPlace->add(bottom);
        eng::Sprite* top = eng::Sprite::create();
        (void)PictureUtil::showFrame(top, "progressTop.png");
        eng::ProgressBar* bar = eng::ProgressBar::create(top);
        bar->setKind(eng::ProgressKind::Bar);
        // The midpoint at the left edge and a change rate along x alone make the bar grow from
        // left to right at full height; at 25 percent the left quarter of the picture shows.
        bar->setMidpoint(eng::Point(0, 0.5f));
        bar->setBarChangeRate(eng::Point(1, 0));
        // Health 30 of 120 gives 25. The product is taken in double because an int would overflow
        // once the health passes 21,474,836, and a full health of 0 gives an empty bar in place of
        // a division by zero.
        bar->setPercent(full > 0 ? static_cast<float>(static_cast<double>(current) * 100.0 / full) : 0.0f);
        _progressPlace->add(bar, 1);
    }
    ScreenText::setText(_hpTTF, eng::formatString("%d/%d", current, full));
}

void NanbanGotoDefenseLayer::showBuff()
{
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    const int count = model->getCurrentBuffNum();
    // A count outside 1 to 4 draws no buff at all: 5 does not show the first four. The check also
    // keeps the loop inside the array of places.
    if (count < 1 || count > kBuffPlaces) return;
    eng::Node* const places[kBuffPlaces] = {_buff1, _buff2, _buff3, _buff4};
    eng::List* ids = model->getCurrentBuffList();
    for (int i = 0; i < count; ++i) {
        auto* id = ids->at<eng::Text>(static_cast<std::size_t>(i));
        // Only this buff is skipped; the others keep their own places, so with _buff2 missing the
        // third id still goes to _buff3.
        if (places[i] == nullptr) continue;
        auto* icon = eng::LayoutReader().readAs<NanbanBuffNode>("nanbanBuffNode.ccbi");
        if (icon == nullptr) {
            eng::log("NanbanGotoDefenseLayer: nanbanBuffNode.ccbi could not be read; no buffs");
            // Ends the loop because the remaining icons would be read from the same layout.
            return;
        }
        // A buff id that is not a number reads as prop 0.
        (void)icon->initWithBuffId(id != nullptr ? std::atoi(id->c_str()) : 0);
        const eng::Size size = places[i]->contentSize();
        // Centres the icon's position in its place: 80 by 60 gives (40, 30).
        icon->setPosition(size.width / 2, size.height / 2);
        places[i]->add(icon, kBuffZ);
    }
}

void NanbanGotoDefenseLayer::showEnemyCardGroup(eng::Object*)
{
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    // Needs a saved group with at least one card; otherwise the alert replaces the request.
    if (model->getIfHaveSaveCards() == 0 || model->getNanbanCardGroup()->getTotalCount() < 1) {
        alert(kAlertNoticeNanban8);
        return;
    }
    model->requestNextRoundEnemyDetail();
}

void NanbanGotoDefenseLayer::menuDelegate(int)
{
    if (getIsMoving()) return;
    // Loaded before the request, so the frames are ready by the time the props screen can open. A
    // failure is logged and the request still goes out.
    if (!eng::SpriteFrames::shared().addSheet("nanbanIcon.plist")) {
        eng::log("NanbanGotoDefenseLayer: nanbanIcon.plist could not be read");
    }
    NanbanModel::sharedNanbanModel()->requestNanbanProps();
}

const char* NanbanGotoDefenseLayer::textLeftMenuItemLabel()
{
    leftCaption_ = ScreenText::text(kNanbanConfigDefense);
    return leftCaption_.c_str();
}

const char* NanbanGotoDefenseLayer::textRightMenuItemLabel()
{
    rightCaption_ = ScreenText::text(kNanbanBeginDefense);
    return rightCaption_.c_str();
}

void NanbanGotoDefenseLayer::onClickLeft()
{
    if (getIsMoving()) return;
    // Opens at once, with no answer to wait for, unlike the way to the props.
    changeLayerWithAction("NanbanConfigLayer", "nanbanConfigLayer.ccbi");
}

void NanbanGotoDefenseLayer::onClickRight()
{
    if (getIsMoving()) return;
    NanbanModel* model = NanbanModel::sharedNanbanModel();
    NanbanCardGroup* group = model->getNanbanCardGroup();
    // The total is tested first, so an empty group gets its own alert; five cards with none set to
    // fight get the second one.
    if (group->getTotalCount() == 0) {
        alert(kAlertNoticeNanban1);
        return;
    }
    if (group->getBattleCount() == 0) {
        alert(kAlertNoticeNanban2);
        return;
    }
    // Set before the post, so the battle type is already in place when the answer arrives.
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeNanban);
    model->postBeginDefense();
}

bool NanbanGotoDefenseLayer::ccTouchBegan(eng::Touch*)
{
    // Claims the touch wherever it starts; what counts is where it ends, since only ccTouchEnded
    // looks at the position.
    return true;
}

void NanbanGotoDefenseLayer::ccTouchEnded(eng::Touch* touch)
{
    if (touch == nullptr || cardGroupBigNode_ == nullptr) return;
    const int index = cardGroupBigNode_->chooseCard(touch->location());
    // Accepts 0 to the battle count less one: with three battle cards, index 3 is an empty place
    // and does nothing. The count is read at the touch, not at load.
    if (index < 0 || index >= NanbanModel::sharedNanbanModel()->getNanbanCardGroup()->getBattleCount()) return;
    // The other overload of chooseCard: the call above turned a position into an index, this one
    // turns the index into the card's node, which may be null.
    CardNode* widget = cardGroupBigNode_->chooseCard(index);
    auto* scene = BaseController::running();
    if (widget != nullptr && scene != nullptr) scene->showCardDetail(widget->getCard());
}

void NanbanGotoDefenseLayer::doGotProps(eng::Object*)
{
    changeLayerWithAction("NanbanPropsLayer", "nanbanPropsLayer.ccbi");
}

void NanbanGotoDefenseLayer::doGotEnemyDetail(eng::Object*)
{
    auto* detail = eng::LayoutReader().readAs<ArenaRoundDetailLayer>("arenaRoundDetailLayer");
    if (detail == nullptr) {
        eng::log("NanbanGotoDefenseLayer: arenaRoundDetailLayer.ccbi could not be read; no enemy detail");
        return;
    }
    (void)detail->initWiteType(ArenaRoundDetailLayer::kNanban);
    // Added to the running scene and not to this layer, so the popup is not a child of this
    // screen; without a running scene it is not shown.
    if (eng::Scene* scene = eng::SceneRunner::shared().runningScene()) scene->add(detail, kEnemyPopupZ);
}
