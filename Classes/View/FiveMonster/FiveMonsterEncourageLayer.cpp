/*
 * Offers the next encourage level at a silver and a gold price, sends the chosen attempt and
 * applies its outcome. The level lives in the role's own entry of the model's team list; showInfo
 * reads it from there each time, so a success has to store the new level before it refreshes the
 * display. Running out of levels closes the popup, which can happen during loading as well as
 * after an attempt. The closing flag keeps later calls from starting the motion again.
 */
#include "View/FiveMonster/FiveMonsterEncourageLayer.h"

#include "View/PopupMotion.h"
#include "View/PopupOnScene.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "models/ConfigDataModel.h"
#include "models/Five/Fives.h"
#include "models/FiveEnhanceData.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/AnswerBody.h"
#include "util/CcbLoaderUtil.h"
#include "util/ParseUtil.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

/// The role's own entry among the team members, or null.
Fives* ownMember()
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    const std::string self = me != nullptr ? TextValue::of(me->getPlayerId()) : std::string();
    eng::List* mates = model()->getTeamMate();
    // Without a role id or a member list there is no entry; showInfo then works from level 0.
    if (self.empty() || mates == nullptr) return nullptr;
    for (eng::Object* entry : *mates) {
        auto* mate = static_cast<Fives*>(entry);
        if (TextValue::of(mate->getRoleID()) == self) return mate;
    }
    return nullptr;
}

// The configuration row of a level; showInfo takes a null for the next level as the end of the
// levels.
FiveEnhanceData* levelRow(int level)
{
    return ConfigDataModel::shareConfigDataModel()->getFiveEnhanceData(level);
}

/// A chance kept in hundredths of a percent, in whole percent.
std::string chanceText(int hundredths)
{
    // Integer division drops the remainder, so 2550 is shown as "25%". The doubled percent sign
    // prints a single one.
    return eng::formatString("%d%%", hundredths / 100);
}

void alert(const char* key)
{
    // With no scene running the message is dropped.
    if (auto* scene = BaseController::running()) scene->showAlertBox(ScreenText::text(key).c_str(), nullptr);
}

}  // namespace

FiveMonsterEncourageLayer* FiveMonsterEncourageLayer::openOnScene()
{
    auto* popup = addPopupOnScene<FiveMonsterEncourageLayer>(kLayout, kZOrder, "FiveMonsterEncourageLayer");
    if (popup == nullptr) return nullptr;
    // Has no effect on a popup that began to close while its layout was loading, as playAction
    // checks the closing flag.
    popup->playAction();
    return popup;
}

FiveMonsterEncourageLayer::~FiveMonsterEncourageLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool FiveMonsterEncourageLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_idLabel", _idLabel) || bind("_addLabel", _addLabel) || bind("_cost1", _cost1) || bind("_gl1", _gl1) ||
           bind("_cost2", _cost2) || bind("_gl2", _gl2) || bind("_mask", _mask) || bind("_contentNode", _contentNode) ||
           bind("_alertMenu1", _alertMenu1);
}

eng::MenuSelector FiveMonsterEncourageLayer::onResolveCCBCCMenuItemSelector(eng::Object* target,
                                                                            const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClick1", &FiveMonsterEncourageLayer::onClick1}, {"onClick2", &FiveMonsterEncourageLayer::onClick2}});
}

void FiveMonsterEncourageLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenText::setText(_idLabel, std::to_string(model()->getTeamID()));
    observeCommand(this, kCmdFiveEncourage, &FiveMonsterEncourageLayer::doEncourageDone);
    // The buttons need a number below the layer's own: the layer claims and swallows each touch it
    // is offered, so the menu has to be asked first.
    if (_alertMenu1 != nullptr) _alertMenu1->setPriority(kMenuPriority);
    // Sets the panel up for its motion before showInfo, which may start the closing motion on the
    // same two nodes.
    PopupMotion::prepare(_mask, _contentNode);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    showInfo();
    // At the top level showInfo has already begun to close the popup.
    if (!isClosing_) setTouchEnabled(true);
}

void FiveMonsterEncourageLayer::showInfo()
{
    Fives* me = ownMember();
    const int level = me != nullptr ? me->getEncourage() : 0;
    // Prices and chances come from the row after the current level: at level 3 the offers are
    // those of row 4, while the label below shows the id of row 3.
    FiveEnhanceData* next = levelRow(level + 1);
    if (next == nullptr) {
        close();
        return;
    }
    ScreenText::setText(_cost1, std::to_string(next->getSilverCost()));
    ScreenText::setText(_gl1, chanceText(next->getSilverPercent()));
    ScreenText::setText(_cost2, std::to_string(next->getGoldCost()));
    ScreenText::setText(_gl2, chanceText(next->getGoldPercent()));
    // A level without a row, which may be the case for 0, leaves the label as it was.
    if (FiveEnhanceData* current = levelRow(level))
        ScreenText::setText(_addLabel, eng::formatString("+%d", current->getId()));
}

void FiveMonsterEncourageLayer::playAction()
{
    if (isClosing_) return;
    PopupMotion::open(_mask, _contentNode);
}

void FiveMonsterEncourageLayer::close()
{
    if (isClosing_) return;
    // Set before the motion starts, so a second finger lift or another call returns above and the
    // removal is scheduled once.
    isClosing_ = true;
    setTouchEnabled(false);
    // The callback uses this popup when the motion ends, so the popup has to stay attached to its
    // scene until then.
    PopupMotion::close(_mask, _contentNode, [this] { detach(true); });
}

void FiveMonsterEncourageLayer::attempt(int kind)
{
    std::string body = RequestBody::withPlayerId();
    // The kind byte after the player id is what separates a silver attempt from a gold one.
    ParseUtil::writeByte(body, kind);
    SocketClient::shareSocketClient()->sendData(kCmdFiveEncourage, body);
}

void FiveMonsterEncourageLayer::onClick1(eng::Object*)
{
    attempt(kSilver);
}

void FiveMonsterEncourageLayer::onClick2(eng::Object*)
{
    attempt(kGold);
}

void FiveMonsterEncourageLayer::doEncourageDone(eng::Object* answer)
{
    eng::Ref<eng::Text> body = AnswerBody::copyOf(answer);
    bool accepted = false;
    bool succeeded = false;
    // The fields are read from the body one after another, so these reads must keep the order of
    // the answer. A null copy is treated like a cut body.
    if (body == nullptr || !RecordFields::flag(*body, accepted)) {
        eng::log("FiveMonsterEncourageLayer: answer ends before its result; nothing changes");
        return;
    }
    // A refusal is silent, unlike a failed attempt, which gets its own message below.
    if (!accepted) return;
    if (!RecordFields::flag(*body, succeeded)) {
        eng::log("FiveMonsterEncourageLayer: answer ends before the attempt's outcome; nothing changes");
        return;
    }
    if (!succeeded) {
        alert("text_info_136");
        return;
    }
    int skipped = 0;
    int level = 0;
    // The first number is read only to reach the level behind it. Both must be present before
    // anything changes, so a cut body cannot leave a half-applied success.
    if (!RecordFields::i32(*body, skipped) || !RecordFields::i32(*body, level)) {
        eng::log("FiveMonsterEncourageLayer: answer ends before the new level; nothing changes");
        return;
    }
    alert("text_info_137");
    // Written here because showInfo returns before it reaches this label when no further level
    // exists; the final level would otherwise not be shown.
    ScreenText::setText(_addLabel, eng::formatString("+%d", level));
    // Has to come before showInfo, which reads the level back from this entry: after a success to
    // level 4 it offers row 5, whereas the old value would repeat the offer just used.
    if (Fives* me = ownMember()) me->setEncourage(level);
    showInfo();
    // Posted last, so listeners find the new level already stored. The popup may be closing by
    // now, but it is removed only when its motion ends.
    eng::Notifications::shared().post(kPostFiveEncouraged);
}

bool FiveMonsterEncourageLayer::ccTouchBegan(eng::Touch*)
{
    // Claiming the touch is what brings its end to ccTouchEnded, where the popup closes.
    return true;
}

void FiveMonsterEncourageLayer::ccTouchEnded(eng::Touch*)
{
    close();
}
