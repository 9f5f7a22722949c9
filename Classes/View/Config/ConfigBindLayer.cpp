/*
 * Shows either the list of accounts that can be bound or the one account the role already has,
 * chosen once in onNodeLoaded from the role's bind type, where 0 stands for unbound. The table
 * reads its rows from rows_, which is filled before the table is added and stays empty for a bound
 * role. A pending type set from outside reaches the role only when doBind receives a success
 * answer; doBind changes the role but not what this screen shows.
 */
#include "View/Config/ConfigBindLayer.h"

#include "View/Config/ConfigNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/PictureUtil.h"
#include "util/TextValue.h"

namespace {
constexpr eng::Size kRowSize{320, 55};

// The account a bind type names: its text and its icon.
struct BoundAccount {
    int bindType;
    const char* textKey;
    const char* icon;
};
// A bind type without an entry here, such as 4, makes showBoundAccount leave the label, node and
// icon as the layout set them.
constexpr BoundAccount kBoundAccounts[] = {
    {2, kTextInfo30, "login_sina.png"},    {3, kTextInfo31, "login_tencent.png"}, {6, kTextInfo59, "login_fb.png"},
    {7, kTextInfo60, "login_twitter.png"}, {11, kTextInfo63, "login_ids.png"},
};
}  // namespace

ConfigBindLayer::~ConfigBindLayer()
{
    // Ends the observers registered in onNodeLoaded, so that no later login notice or answer is
    // delivered to a destroyed layer.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(table_);
}

bool ConfigBindLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bindInfo", _bindInfo) || bind("_bindNode", _bindNode) || bind("_snsIcon", _snsIcon);
}

void ConfigBindLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    ScreenTitle::setUp(this, config->getText(kTitleBind), "ConfigLayer", "configLayer.ccbi");
    // Created ahead of the branch because numberOfCellsInTableView dereferences it for a bound
    // role too, and then reports 0 rows.
    rows_ = eng::List::create();
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // A session without a player is treated like an unbound role and gets the list.
    bindType_ = role != nullptr ? role->getBindType() : 0;
    if (bindType_ == 0) {
        if (eng::List* items = config->getBindList()) {
            for (eng::Object* item : *items) rows_->push(item);
        }
        if (_bindInfo != nullptr) _bindInfo->setVisible(false);
        if (_bindNode != nullptr) _bindNode->setVisible(false);
    } else {
        showBoundAccount();
    }
    table_ = ScreenList::addTo(this, this, this);

    eng::Notifications& centre = eng::Notifications::shared();
    for (const char* login : {kPostFacebookLogin, kPostTwitterLogin, kPostWeiboLogin, kPostTcWeiboLogin}) {
        centre.observe(this, &ConfigBindLayer::doPlatformLogin, login);
    }
    observeCommand(this, kCmdBindResult, &ConfigBindLayer::doBind);
    setTouchEnabled(false);
    loadLayerWithAction();
}

// Looks the bind type up in kBoundAccounts: type 6 shows the text of kTextInfo59 and the icon
// "login_fb.png". The loop ends at the first match, so a type must stand in the table only once.
void ConfigBindLayer::showBoundAccount()
{
    for (const BoundAccount& account : kBoundAccounts) {
        if (account.bindType != bindType_) continue;
        if (_bindInfo != nullptr) {
            _bindInfo->setText(ConfigDataModel::shareConfigDataModel()->getText(account.textKey));
            _bindInfo->setVisible(true);
        }
        if (_bindNode != nullptr) _bindNode->setVisible(true);
        PictureUtil::showFrame(_snsIcon, account.icon);
        return;
    }
}

int ConfigBindLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(rows_->size());
}

eng::Size ConfigBindLayer::cellSizeForTable(eng::TableView*)
{
    return kRowSize;
}

eng::TableCell* ConfigBindLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "configNode.ccbi");
    auto* row = dynamic_cast<ConfigNode*>(cell->childByTag(ScreenList::kRowTag));
    auto* name = rows_->at<eng::Text>(static_cast<std::size_t>(idx));
    // The icon follows the row's position, not its item: row 0 takes "bind_0.png", row 1
    // "bind_1.png". The order of the configured bind list therefore has to match the numbering of
    // the frames. An entry that is no text gives an empty caption.
    if (row != nullptr) {
        (void)row->initWithType2(eng::formatString("bind_%d.png", idx), name != nullptr ? name->str() : "");
    }
    return cell;
}

void ConfigBindLayer::doPlatformLogin(eng::Object*) {}

void ConfigBindLayer::doBind(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char result = 0;
    // The order of the tests matters: the body is dereferenced only once it is known to be a text,
    // and the result counts only after a byte was really read.
    if (body == nullptr || !ParseUtil::readByte(*body, result) || result != 1) return;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // Nothing here learns which account was bound: without a pending type
    // the role's own stays rather than becoming 0.
    if (role != nullptr && pendingBindType_) role->setBindType(*pendingBindType_);
    // Independent of the update above: a success answer shows the alert even without a role or a
    // pending type, as long as a scene is running.
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(kAlertInfo18, nullptr);
}
