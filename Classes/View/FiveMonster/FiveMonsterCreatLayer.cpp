/*
 * Takes a team name and a join key, has the server create the team and then leads the player to
 * its room. The path has two round trips: OK sends the creation, and an accepted answer requests
 * the role's team, whose arrival opens the room. The observer for that second step is registered
 * only after the first has succeeded, so the order of these calls decides when the screen changes.
 */
#include "View/FiveMonster/FiveMonsterCreatLayer.h"

#include "View/FiveMonster/FiveTeamBox.h"
#include "View/ScreenTitle.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/layout/MemberBinder.h"
#include "models/FiveMonsterModel.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/AnswerBody.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {

// Falls back to the screen itself when the layout has no such holder, so the field exists either
// way.
void put(eng::Node* holder, eng::EditBox* box, eng::Node* screen)
{
    if (holder != nullptr) {
        holder->add(box);
    } else {
        screen->add(box);
    }
}

// A field that has not been created reads as empty text.
std::string textOf(const eng::EditBox* box)
{
    return box != nullptr ? box->text() : std::string();
}

}  // namespace

FiveMonsterCreatLayer::~FiveMonsterCreatLayer()
{
    // Drops the observers held for this object, including the one added after a successful
    // creation.
    eng::Notifications::shared().forgetAll(this);
}

bool FiveMonsterCreatLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that binds; false means that the name is none of these
    // members.
    return bind("_posNode", _posNode) || bind("_posNode2", _posNode2) || bind("_editNode", _editNode);
}

eng::MenuSelector FiveMonsterCreatLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickOK", &FiveMonsterCreatLayer::onClickOk}, {"onClickCancel", &FiveMonsterCreatLayer::onClickCancel}});
}

void FiveMonsterCreatLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ScreenText::text(kTitleFive7), "FiveMonsterReadyLayer", "fiveMonsterReadyLayer.ccbi");
    nameInput_ = FiveTeamBox::create(FiveTeamBox::Use::TeamName, this);
    put(_posNode, nameInput_, this);
    keyInput_ = FiveTeamBox::create(FiveTeamBox::Use::NewKey, this);
    put(_posNode2, keyInput_, this);
    if (_editNode != nullptr) {
        _editNode->setVisible(false);
        _editNode->setTag(kEditBoxHolderTag);
    }
    observeCommand(this, kCmdFiveCreateTeam, &FiveMonsterCreatLayer::doCreateDone);
    SlideInLayer::onNodeLoaded(node, loader);
}

bool FiveMonsterCreatLayer::isKeyAllowed(const std::string& key)
{
    // Looks for the first character outside the set, and npos means there is none: "ab1" passes,
    // "a-b" is refused at index 1.
    return key.find_first_not_of(kKeyCharacters) == std::string::npos;
}

void FiveMonsterCreatLayer::onClickOk(eng::Object*)
{
    const std::string key = textOf(keyInput_);
    // Checked before anything is written, so a refused key sends no request and the typed text
    // stays. The name goes out without a check here.
    if (!isKeyAllowed(key)) {
        if (BaseController* scene = BaseController::running())
            scene->showAlertBox(ScreenText::text(kAlertInfo107).c_str(), nullptr);
        return;
    }
    std::string body = RequestBody::withPlayerId();
    // The name must be written before the key, as both are plain strings and only their order
    // tells them apart.
    ParseUtil::writeString(body, textOf(nameInput_));
    ParseUtil::writeString(body, key);
    SocketClient::shareSocketClient()->sendData(kCmdFiveCreateTeam, body);
}

void FiveMonsterCreatLayer::onClickCancel(eng::Object*)
{
    changeLayerWithAction("FiveMonsterTeamListLayer", "fiveMonsterTeamListLayer.ccbi");
}

void FiveMonsterCreatLayer::doCreateDone(eng::Object* answer)
{
    // An empty result means the body had no result byte, which is kept apart from a 0, the
    // server's refusal; either way the screen stays.
    const auto result = AnswerBody::resultOf(answer);
    if (!result) {
        eng::log("FiveMonsterCreatLayer: the creation answer has no result byte; nothing changes");
        return;
    }
    // The i32 after a yes is not used, so a body cut before it still counts.
    if (*result == 0) return;
    // "got66" also follows the tournament view the server sends unasked;
    // only the role's team asked for here may take the player to the room.
    eng::Notifications::shared().observe(this, &FiveMonsterCreatLayer::doGotFiveApplyView, kPostFiveView);
    // Requested after the observer is in place, so the post cannot arrive before someone is
    // listening.
    FiveMonsterModel::sharedFiveMonsterModel()->FiveApplyView();
}

void FiveMonsterCreatLayer::doGotFiveApplyView(eng::Object*)
{
    changeLayerWithAction("FiveMonsterReadyLayer", "fiveMonsterReadyLayer.ccbi");
}
