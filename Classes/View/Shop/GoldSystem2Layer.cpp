/*
 * Runs the gold offer screen from three per-frame timers that read the shop model: one rolls the
 * pot's total, one turns the drum of steps, one redraws the countdown. The buy and take buttons
 * only send a request; when its answer arrives, readOffer must store the new values in the model
 * before the roll, price and drum are worked out from it. Steps are bought in list order, so the
 * bought count is also the index of the next step and, times kStepDegrees, the drum's target
 * angle.
 */
#include "View/Shop/GoldSystem2Layer.h"

#include <algorithm>
#include <cstdlib>

#include "View/ScreenTitle.h"
#include "View/Shop/GoldSystem2UnitNode.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/RenderTarget.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/MenuItem.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Shop/GoldPlan.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/StrokeUtil.h"

namespace {

constexpr float kLabelSize = 12;
constexpr float kStepLabelSize = 18;
constexpr float kOutline = 1;
constexpr eng::Rgb kBlack{0, 0, 0};
constexpr int kSecondsPerHour = 3600;

ShopModel* shop()
{
    return ShopModel::sharedShopModel();
}

eng::Scheduler& scheduler()
{
    return eng::Scheduler::shared();
}

// A step's row: its text painted once into a picture, shown flipped as
// off-screen pictures are, invisible until the drum turns it.
eng::Node* stepRow(const GoldPlan& step)
{
    eng::TextLabel* label = eng::TextLabel::create(GoldSystem2UnitNode::stepText(step), kFontName, kStepLabelSize);
    (void)StrokeUtil::createStroke(label, kOutline, kBlack);
    const eng::Size size = label->contentSize();
    eng::Node* row = nullptr;
    if (eng::RenderTarget* picture =
            eng::RenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height))) {
        label->setPosition(size.width / 2, size.height / 2);
        picture->begin();
        label->visit();
        picture->end();
        eng::Sprite* sprite = eng::Sprite::fromTexture(picture->texture());
        if (sprite != nullptr) sprite->setFlippedY(true);
        row = sprite;
    }
    // A label too small to paint stays a plain label.
    if (row == nullptr) row = label;
    row->setOpacity(0);
    return row;
}

}  // namespace

GoldSystem2Layer::~GoldSystem2Layer()
{
    // Both registries were given this object as their target, so a post or a timer tick after this
    // point would call into freed memory.
    eng::Notifications::shared().forgetAll(this);
    scheduler().removeAllFor(this);
}

bool GoldSystem2Layer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_btn1", _btn1) || bind("_posNode", _posNode) || bind("_priceLabel", _priceLabel) ||
           bind("_text", _text) || bind("_cdLabel", _cdLabel) || bind("_curGetLabel", _curGetLabel) ||
           bind("_n1", _n1) || bind("_n2", _n2) || bind("_n3", _n3) || bind("_n4", _n4) || bind("_n5", _n5);
}

eng::MenuSelector GoldSystem2Layer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickBuy", &GoldSystem2Layer::onClickBuy}, {"onClickGet", &GoldSystem2Layer::onClickGet}});
}

void GoldSystem2Layer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, ScreenText::text(kTextInfo1034), "HomeLayer", "homeLayer.ccbi");
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->addTitleBtn();
    loadLayerWithAction();
    shownTotal_ = 0;
    restartRoll();
    if (allBought()) {
        showAllBought();
    } else {
        // The drum starts at step 0 and turns one degree a frame, so with 3 steps bought it needs
        // 30 frames to bring step 3 to the front.
        drumCounter_ = 0;
        drumTarget_ = shop()->getGoldBigCnt() * kStepDegrees;
        scheduler().addTimer(this, &GoldSystem2Layer::turnDrum, 0);
    }
    showPrice();
    scheduler().addTimer(this, &GoldSystem2Layer::countDown, 0);
    // Called once by hand so the label is right before the first tick. It comes after addTimer
    // because a deadline already past makes it remove that timer.
    countDown(0);
    observeCommand(this, kCmdBuyGoldBig, &GoldSystem2Layer::doBuyDone);
    observeCommand(this, kCmdTakeGoldBig, &GoldSystem2Layer::doGotRewardDone);
    eng::Notifications::shared().observe(this, &GoldSystem2Layer::doGotReward, kPostRewardList);
}

bool GoldSystem2Layer::allBought() const
{
    // An empty list counts as all bought, since 0 >= 0, which keeps the drum and the price lookup
    // away from a missing step.
    return shop()->getGoldBigCnt() >= static_cast<int>(shop()->getGoldBigList()->size());
}

void GoldSystem2Layer::restartRoll()
{
    // Integer division: going from 0 to a pot of 1000 gives a step of 33. A difference under 30
    // gives 0, which rollTotal treats as a jump straight to the pot.
    totalStep_ = (shop()->getGoldBigCurMoney() - shownTotal_) / kRollFrames;
    scheduler().addTimer(this, &GoldSystem2Layer::rollTotal, 0);
}

void GoldSystem2Layer::rollTotal(float)
{
    shownTotal_ += totalStep_;
    const int pot = shop()->getGoldBigCurMoney();
    // With pot 1000 and step 33 the total is 990 after 30 frames; frame 31 reaches 1023, which is
    // cut back to 1000 and ends the roll. An emptied pot gives a step of 0 or less, so the first
    // frame snaps down to it instead of rolling.
    if (pot < shownTotal_ || totalStep_ == 0) {
        shownTotal_ = pot;
        scheduler().removeTimer(this, &GoldSystem2Layer::rollTotal);
    }
    showTotal(shownTotal_);
}

void GoldSystem2Layer::showTotal(int value)
{
    const int digits[] = {value % 10, value / 10 % 10, value / 100 % 10, value / 1000 % 10, value / 10000};
    eng::Sprite* sprites[] = {_n1, _n2, _n3, _n4, _n5};
    for (int i = 0; i < 5; ++i) {
        if (sprites[i] != nullptr)
            (void)PictureUtil::showFrame(sprites[i], eng::formatString("gold_n%d.png", digits[i]));
    }
}

void GoldSystem2Layer::turnDrum(float)
{
    // The test is for equality, so the target must not lie below the counter. The redraw also runs
    // on the frame that stops the timer, which gives the rows their first pose when the target is
    // 0.
    if (drumCounter_ == drumTarget_) {
        scheduler().removeTimer(this, &GoldSystem2Layer::turnDrum);
    } else {
        ++drumCounter_;
    }
    redrawDrum();
}

void GoldSystem2Layer::redrawDrum()
{
    if (_posNode == nullptr) return;
    eng::List* steps = shop()->getGoldBigList();
    // Rows are built on the first redraw and found by tag afterwards. The all-bought label also
    // counts as a child, so it keeps the rows from being built again.
    if (_posNode->children().empty()) {
        for (std::size_t k = 0; k < steps->size(); ++k) {
            if (auto* step = steps->at<GoldPlan>(k)) _posNode->add(stepRow(*step), 0, kStepTag + static_cast<int>(k));
        }
    }
    for (std::size_t k = 0; k < steps->size(); ++k) {
        eng::Node* row = _posNode->childByTag(kStepTag + static_cast<int>(k));
        if (row == nullptr) continue;
        // Step k faces front when the counter is 10 * k. At counter 10, step 0 stands at 10
        // degrees, step 1 at 0 and step 2 at -10; both neighbours get scale 0.8 and opacity 90.
        const int rotation = drumCounter_ - kStepDegrees * static_cast<int>(k);
        const int away = std::abs(rotation);
        row->setRotation(static_cast<float>(rotation));
        row->setScale(std::max(0.0f, 1.0f - 0.02f * static_cast<float>(away)));
        // Opacity is 2 at 18 degrees and would be -9 at 19; without the clamp the cast to a byte
        // would make that 247 and show a row that should be hidden.
        row->setOpacity(static_cast<std::uint8_t>(std::max(0, 200 - 11 * away)));
        row->setZOrder(1000 - away);
    }
}

void GoldSystem2Layer::showPrice()
{
    if (allBought()) {
        ScreenText::setText(_priceLabel, ScreenText::text(kTextInfo1037));
        return;
    }
    auto* next = shop()->getGoldBigList()->at<GoldPlan>(static_cast<std::size_t>(shop()->getGoldBigCnt()));
    ScreenText::setText(_priceLabel, eng::text::replaceFirst(ScreenText::text(kTextInfo1036), "<cnt>",
                                                             std::to_string(next != nullptr ? next->getPrice() : 0)));
}

void GoldSystem2Layer::showAllBought()
{
    if (_posNode == nullptr) return;
    _posNode->removeAll(true);
    eng::TextLabel* label = eng::TextLabel::create(ScreenText::text(kTextInfo1038), kFontName, kLabelSize);
    (void)StrokeUtil::createStroke(label, kOutline, kBlack);
    _posNode->add(label);
}

void GoldSystem2Layer::countDown(float)
{
    // Hours are not wrapped into days: 3725 seconds left reads 01:02:05, and 90000 reads 25:00:00.
    const long left = shop()->getGoldBigTime() - MainGameModel::sharedMainGameModel()->getServerTime();
    if (left > 0) {
        ScreenText::setText(_cdLabel, eng::formatString("%02ld:%02ld:%02ld", left / kSecondsPerHour,
                                                        left % kSecondsPerHour / 60, left % 60));
        return;
    }
    ScreenText::setText(_cdLabel, "00:00:00");
    scheduler().removeTimer(this, &GoldSystem2Layer::countDown);
}

void GoldSystem2Layer::onClickBuy(eng::Object*)
{
    SocketClient::shareSocketClient()->sendData(kCmdBuyGoldBig, RequestBody::withPlayerId());
}

void GoldSystem2Layer::onClickGet(eng::Object*)
{
    SocketClient::shareSocketClient()->sendData(kCmdTakeGoldBig, RequestBody::withPlayerId());
}

bool GoldSystem2Layer::readOffer(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    unsigned char result = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result == 0) return false;
    int end = 0;
    int pot = 0;
    int bought = 0;
    // All three values are read before any is stored, so an answer cut short leaves the model as
    // it was. doBuyDone goes on reading the same body where this stops.
    if (!ParseUtil::readInt(*body, end) || !ParseUtil::readInt(*body, pot) || !ParseUtil::readInt(*body, bought)) {
        eng::log("GoldSystem2Layer: the answer ends inside the offer; nothing changes");
        return false;
    }
    ShopModel* model = shop();
    model->setGoldBigTime(end);
    model->setGoldBigCurMoney(pot);
    model->setGoldBigCnt(bought);
    return true;
}

void GoldSystem2Layer::doBuyDone(eng::Object* object)
{
    if (!readOffer(object)) return;
    int gained = 0;
    // The static cast holds because readOffer returns true only after its own cast to eng::Text
    // succeeded. A missing amount counts as 0, as the purchase itself is already in the model.
    if (!ParseUtil::readInt(*static_cast<eng::Text*>(object), gained)) gained = 0;
    restartRoll();
    showPrice();
    if (allBought()) {
        scheduler().removeTimer(this, &GoldSystem2Layer::turnDrum);
        showAllBought();
    } else {
        drumTarget_ = shop()->getGoldBigCnt() * kStepDegrees;
        scheduler().addTimer(this, &GoldSystem2Layer::turnDrum, 0);
    }
    ScreenText::setText(_curGetLabel, ScreenText::text(kTextInfo1039) + std::to_string(gained));
    ScreenText::show(_curGetLabel, true);
}

void GoldSystem2Layer::doGotRewardDone(eng::Object* object)
{
    if (!readOffer(object)) return;
    restartRoll();
    ScreenText::show(_curGetLabel, false);
}

void GoldSystem2Layer::doGotReward(eng::Object* rewards)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->showDIYNameReward(dynamic_cast<eng::List*>(rewards), eng::Text::create(ScreenText::text(kTextInfo1034)));
    }
}

const char* GoldSystem2Layer::textLeftMenuItemLabel()
{
    // Kept in a member because the returned pointer must outlive this call.
    leftCaption_ = ScreenText::text(kMenu16);
    return leftCaption_.c_str();
}

void GoldSystem2Layer::onClickLeft()
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToGold();
}
