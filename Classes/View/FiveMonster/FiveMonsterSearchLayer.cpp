/*
 * Lets the player type a team id, sends it to the server and moves on when a team is found. OK
 * turns the text into a number and sends the request; the screen itself changes later, when the
 * model's search post reaches doSearchDone. Without that post the player stays here and can try
 * again or cancel back to the team list.
 */
#include "View/FiveMonster/FiveMonsterSearchLayer.h"

#include <cctype>
#include <climits>

#include "View/FiveMonster/FiveTeamBox.h"
#include "View/ScreenTitle.h"
#include "engine/core/Notifications.h"
#include "engine/layout/MemberBinder.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

FiveMonsterSearchLayer::~FiveMonsterSearchLayer()
{
    // The search post is observed with this screen as its target, so it must be forgotten before
    // the object is gone.
    eng::Notifications::shared().forgetAll(this);
}

bool FiveMonsterSearchLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_posNode", _posNode) || bind("_editNode", _editNode);
}

eng::MenuSelector FiveMonsterSearchLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickOK", &FiveMonsterSearchLayer::onClickOK}, {"onClickCancel", &FiveMonsterSearchLayer::onClickCancel}});
}

void FiveMonsterSearchLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ScreenText::text(kTitleFive8), "FiveMonsterTeamListLayer",
                       "fiveMonsterTeamListLayer.ccbi");
    input_ = FiveTeamBox::create(FiveTeamBox::Use::TeamId, this);
    // The field goes into the layout's place for it, or straight onto the screen when the layout
    // has no such node.
    if (_posNode != nullptr) {
        _posNode->add(input_);
    } else {
        add(input_);
    }
    if (_editNode != nullptr) {
        _editNode->setVisible(false);
        _editNode->setTag(kEditBoxHolderTag);
    }
    eng::Notifications::shared().observe(this, &FiveMonsterSearchLayer::doSearchDone, kPostFiveSearch);
    SlideInLayer::onNodeLoaded(node, loader);
}

// Reads digits until the first other character: "12a7" gives 12, while "abc" and " 5" give 0. The
// range is tested after each digit, so id is at most INT_MAX before the next multiplication and
// long long cannot overflow; "2147483648" gives 0.
int FiveMonsterSearchLayer::teamIdOf(const std::string& text)
{
    long long id = 0;
    // The cast to unsigned char is needed because std::isdigit is undefined for negative values,
    // which bytes of non-ASCII text can have.
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) break;
        id = id * 10 + (c - '0');
        // A number past the i32 range names no team the server can have.
        if (id > INT_MAX) return 0;
    }
    return static_cast<int>(id);
}

void FiveMonsterSearchLayer::onClickOK(eng::Object*)
{
    // Only an empty field is held back; text without a leading number is still sent, as id 0.
    if (input_ == nullptr || input_->text().empty()) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, teamIdOf(input_->text()));
    SocketClient::shareSocketClient()->sendData(kCmdFiveSearch, body);
}

void FiveMonsterSearchLayer::onClickCancel(eng::Object*)
{
    changeLayerWithAction("FiveMonsterTeamListLayer", "fiveMonsterTeamListLayer.ccbi");
}

void FiveMonsterSearchLayer::doSearchDone(eng::Object*)
{
    changeLayerWithAction("FiveMonsterSearchDoneLayer", "fiveMonsterSearchDoneLayer.ccbi");
}
