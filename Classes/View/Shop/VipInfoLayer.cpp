/*
 * Fills the screen for the VIP level chosen in the shop model and runs the three reward buttons. A
 * click records its reward in pendingReward_; reward 1 is requested directly, while the other two
 * wait for the alert's OK. Both commands answer to doBuyDone, which relies on pendingReward_ to
 * know the flag to set, as it reads only a result byte from the answer. The rewards themselves
 * arrive in a separate notification. showVipInfo can run again for another level: it replaces the
 * old description view.
 */
#include "View/Shop/VipInfoLayer.h"

#include "View/ScreenTitle.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ScrollView.h"
#include "models/ConfigDataModel.h"
#include "models/DeviceModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Shop/VipData.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/BodyWriter.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

constexpr int kTallDeviceId = 2;
constexpr int kTwoButtons = 2;
constexpr int kRewardTaken = 2;
constexpr float kDescFontSize = 11;
const eng::Size kDescBox(220, 200);

bool isTall()
{
    return DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDeviceId;
}

Player* me()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

void confirm(const std::string& text, AlertBoxDelegate* delegate)
{
    // Without a main scene no box opens, so the OK that sends the request does not come either.
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showAlertBox(text.c_str(), kTwoButtons, delegate);
    }
}

}  // namespace

VipInfoLayer::~VipInfoLayer()
{
    // Ends the observers set in onNodeLoaded, so that no post reaches a destroyed screen.
    eng::Notifications::shared().forgetAll(this);
}

bool VipInfoLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_contentNode", _contentNode) || bind("_bgSprite", _bgSprite) || bind("_vipIcon", _vipIcon) ||
           bind("_mark", _mark) || bind("_needBuyLabel", _needBuyLabel) || bind("_btn1", _btn1) ||
           bind("_btn2", _btn2) || bind("_btn3", _btn3) || bind("_rewardNode1", _rewardNode1) ||
           bind("_rewardNode2", _rewardNode2) || bind("_rewardNode3", _rewardNode3);
}

eng::MenuSelector VipInfoLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickReward1", &VipInfoLayer::onClickReward1},
                             {"onClickReward2", &VipInfoLayer::onClickReward2},
                             {"onClickReward3", &VipInfoLayer::onClickReward3}});
}

void VipInfoLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    const int level = ShopModel::sharedShopModel()->getChooseVipLevel();
    ScreenTitle::setUp(this, eng::formatString("VIP%d", level), "VipLayer", "vipLayer.ccbi");
    showVipInfo(level);
    if (_bgSprite != nullptr) {
        // With the anchor on the top edge, the taller size below extends downwards only.
        _bgSprite->setAnchorPoint(eng::Point(0.5f, 1));
        if (isTall()) _bgSprite->setPreferredSize(eng::Size(260, 348));
    }
    loadLayerWithAction();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &VipInfoLayer::doStoreProducts, kStoreProducts);
    centre.observe(this, &VipInfoLayer::doGotReward, kPostRewardList);
    observeCommand(this, kCmdVipReward1, &VipInfoLayer::doBuyDone);
    observeCommand(this, kCmdVipRewardBuy, &VipInfoLayer::doBuyDone);
}

void VipInfoLayer::showVipInfo(int level)
{
    VipData* row = ConfigDataModel::shareConfigDataModel()->getVipData(level);
    // An unknown level leaves the screen and shownVipLevel_ as they were.
    if (row == nullptr) return;
    shownVipLevel_ = level;
    if (_vipIcon != nullptr)
        (void)PictureUtil::showFrame(_vipIcon, eng::formatString("vip_%d.png", row->getVipLevel()));
    Player* player = me();
    // Without a player the level counts as not reached, and the full charge is shown below.
    const bool reached = player != nullptr && player->getVipLevel() >= row->getVipLevel();
    ScreenText::show(_mark, reached);
    ScreenText::show(_needBuyLabel, !reached);
    if (!reached) {
        const int bought = player != nullptr ? player->getTotalBuyGold() : 0;
        // A level charged at 1000 with 300 already bought shows 700.
        ScreenText::setText(_needBuyLabel,
                            ScreenText::text(kTextInfo14) + std::to_string(row->getVipCharge() - bought));
    }
    if (_contentNode == nullptr) return;
    // The reference is weak because _contentNode holds the view; the old one is detached so that
    // descriptions do not pile up.
    if (eng::Node* old = descView_.get()) old->detach(true);
    // The description holds line breaks as a backslash and an n, which become real ones here.
    const std::string desc = eng::text::replaceAll(TextValue::of(row->getVipDesc()), "\\n", "\n");
    eng::TextLabel* label =
        eng::TextLabel::create(desc, kFontName, kDescFontSize, kDescBox, eng::HAlign::Left, eng::VAlign::Top);
    label->setAnchorPoint(eng::Point(0, 0));
    const bool tall = isTall();
    eng::ScrollView* view = eng::ScrollView::create(eng::Size(220, tall ? 278 : 190), label);
    // Half of the width 220 centres the view on x = 0. Both heights end at the same top edge: -114
    // + 190 = 76 and -202 + 278 = 76.
    view->setPosition(-110, tall ? -202 : -114);
    view->setDirection(eng::ScrollDirection::Vertical);
    view->setMaxOffsetExtra(eng::Point(0, 0));
    // The lowest offset depends on the container's size, so this comes first. For a label 200
    // high, lining up the tops gives 190 - 200 = -10, or 278 - 200 = 78 on the tall device.
    view->setContainerSize(label->contentSize());
    // The lowest offset puts the container's top edge on the view's.
    view->setOffset(view->minOffset());
    view->setTouchEnabled(false);
    _contentNode->add(view);
    descLabel_ = label;
    descView_ = view;
}

void VipInfoLayer::onClickReward1(eng::Object*)
{
    pendingReward_ = kReward1;
    SocketClient::shareSocketClient()->sendData(kCmdVipReward1, RequestBody::withPlayerId());
}

void VipInfoLayer::onClickReward2(eng::Object*)
{
    pendingReward_ = kReward2;
    confirm(TextValue::of(ShopModel::sharedShopModel()->getQxVipRewardDesc2()), this);
}

void VipInfoLayer::onClickReward3(eng::Object*)
{
    pendingReward_ = kReward3;
    confirm(TextValue::of(ShopModel::sharedShopModel()->getQxVipRewardDesc3()), this);
}

void VipInfoLayer::onClickAlertOK()
{
    std::string body = RequestBody::withPlayerId();
    // After the player id come the level and the reward code: level 5 with reward 3 sends 5, then
    // 1.
    body += BodyWriter().i32(shownVipLevel_).i32(pendingReward_).bytes();
    SocketClient::shareSocketClient()->sendData(kCmdVipRewardBuy, body);
}

void VipInfoLayer::doBuyDone(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    // A missing body, a missing byte or a result of 0 leaves the reward flags unchanged.
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result == 0) return;
    ShopModel* shop = ShopModel::sharedShopModel();
    if (pendingReward_ == kReward1) shop->setQxVipReward1(kRewardTaken);
    if (pendingReward_ == kReward2) shop->setQxVipReward2(kRewardTaken);
    if (pendingReward_ == kReward3) shop->setQxVipReward3(kRewardTaken);
}

void VipInfoLayer::doGotReward(eng::Object* rewards)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showVipReward(dynamic_cast<eng::List*>(rewards));
    }
}

const char* VipInfoLayer::textRightMenuItemLabel()
{
    // The caption is kept in a member because the returned pointer must outlive this call; the
    // next call may invalidate it.
    rightCaption_ = ScreenText::text(kMenu16);
    return rightCaption_.c_str();
}

void VipInfoLayer::onClickRight()
{
    changeLayerWithAction("ShopLayer", "shopLayer.ccbi");
}
