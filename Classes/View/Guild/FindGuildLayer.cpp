/*
 * Sends a guild search and reacts to its result. The edit box reports its text through
 * textChanged, onClickOK sends the stored copy, and the search notification brings control back to
 * doGotSearchList, which reads the guild model.
 */
#include "View/Guild/FindGuildLayer.h"

#include "View/Guild/GuildNameBox.h"
#include "View/ScreenTitle.h"
#include "engine/core/Notifications.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/GuildModel.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"

FindGuildLayer::~FindGuildLayer()
{
    // Without this, a later post would call into a destroyed layer.
    eng::Notifications::shared().forgetAll(this);
}

bool FindGuildLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_posNode", _posNode) || bind("_editNode", _editNode);
}

eng::MenuSelector FindGuildLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickOK", &FindGuildLayer::onClickOK}});
}

void FindGuildLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText(kTitleGuildSearch), "GuildListLayer",
                       "guildListLayer.ccbi");
    searchID_.clear();
    input_ = GuildNameBox::create(kFieldWidth, this);
    // With no position node bound, the field is added to the layer itself, so it still appears.
    if (_posNode != nullptr) {
        _posNode->add(input_);
    } else {
        add(input_);
    }
    if (_editNode != nullptr) {
        _editNode->setVisible(false);
        _editNode->setTag(kEditBoxHolderTag);
    }
    eng::Notifications::shared().observe(this, &FindGuildLayer::doGotSearchList, kPostGuildSearch);
    SlideInLayer::onNodeLoaded(node, loader);
}

void FindGuildLayer::textChanged(eng::EditBox*, const std::string& text)
{
    // Keeps the copy current, so onClickOK never has to read the box.
    searchID_ = text;
}

void FindGuildLayer::onClickOK(eng::Object*)
{
    if (searchID_.empty()) return;
    // The player id comes first in the body and the text follows; the receiver depends on that
    // order.
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, searchID_);
    SocketClient::shareSocketClient()->sendData(kCmdGuildSearch, body);
}

void FindGuildLayer::doGotSearchList(eng::Object*)
{
    // The posted object is ignored; the model's list must already be filled when the notification
    // arrives.
    if (!GuildModel::sharedGuildModel()->getSearchList()->empty()) {
        changeLayerWithAction("FindListLayer", "findListLayer.ccbi");
        return;
    }
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(kAlertInfo47, nullptr);
}
