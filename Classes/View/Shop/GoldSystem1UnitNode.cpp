/*
 * Shows one plan of the fund and sends the claim for it. initWithItemData must run before a click
 * can name the right level, since it stores the level that onClickOK sends. The row does not
 * change itself after a claim; it is filled anew when the table reloads.
 */
#include "View/Shop/GoldSystem1UnitNode.h"

#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Shop/GoldPlan.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/BodyWriter.h"
#include "util/GameConstants.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

bool GoldSystem1UnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_titleLabel", _titleLabel) || bind("_descLabel", _descLabel) || bind("_priceLabel", _priceLabel) ||
           bind("_menu1Node", _menu1Node) || bind("_btn1", _btn1) || bind("_alertMenu1", _alertMenu1);
}

eng::MenuSelector GoldSystem1UnitNode::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickOK", &GoldSystem1UnitNode::onClickOK}});
}

void GoldSystem1UnitNode::initWithItemData(GoldPlan* plan)
{
    // An empty plan leaves the earlier texts and level in place.
    if (plan == nullptr) return;
    level_ = plan->getLevel();
    ScreenText::setText(_titleLabel, std::to_string(level_) + ScreenText::text(kTextInfo1030));
    ScreenText::setText(_descLabel, TextValue::of(plan->getDesc()));
    ScreenText::setText(_priceLabel, std::to_string(plan->getPrice()));
    // Two separate conditions: this one hides the button until the fund is bought and after the
    // plan is claimed, the next one only greys it.
    ScreenText::show(_menu1Node, !plan->getIsGot() && ShopModel::sharedShopModel()->getIsGoldPlanBuy());
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    // A plan for level 30 can be claimed at level 30 but not at 29. Without a player the button
    // stays disabled.
    if (_btn1 != nullptr) _btn1->setEnabled(me != nullptr && me->getLevel() >= level_);
}

void GoldSystem1UnitNode::onClickOK(eng::Object*)
{
    std::string body = RequestBody::withPlayerId();
    // The level follows the player's id in the body as a 32-bit number.
    body += BodyWriter().i32(level_).bytes();
    SocketClient::shareSocketClient()->sendData(kCmdClaimGoldPlan, body);
}
