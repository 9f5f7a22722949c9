/*
 * Shows one tournament team in a popup and lets the player apply to it or vote for it. The team
 * and the mode come from the model, so both must be set there before openOnRunning is called.
 * Loading fills the member rows and fixes the mode; the action button then sends the matching
 * request and notes it in pending_. The answer handlers act only on the request noted there, and
 * closing runs once, through removeMe.
 */
#include "View/FiveMonster/FiveMonsterTeamInfoLayer.h"

#include "View/FiveMonster/FiveMonsterPCLNode.h"
#include "View/PopupMotion.h"
#include "View/PopupOnScene.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/Five/FiveTeam.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/BaseController.h"
#include "util/AnswerBody.h"
#include "util/CcbLoaderUtil.h"
#include "util/ScreenText.h"

namespace {

constexpr const char* kLayout = "fiveMonsterTeamInfoLayer.ccbi";

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

void alert(const char* key)
{
    // Without a running scene the message is dropped.
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(ScreenText::text(key).c_str(), nullptr);
}

/// True when the answer's result byte is there and not 0.
bool succeeded(eng::Object* answer, const char* what)
{
    // The result is optional: a missing byte is logged and counts as failure, just as 0 does, and
    // it is tested before being read.
    const auto result = AnswerBody::resultOf(answer);
    if (!result) eng::log("FiveMonsterTeamInfoLayer %s: the answer has no result byte; nothing changes", what);
    return result && *result != 0;
}

}  // namespace

FiveMonsterTeamInfoLayer::~FiveMonsterTeamInfoLayer()
{
    // Both answers are observed with this popup as target, so they must be forgotten before it is
    // gone.
    eng::Notifications::shared().forgetAll(this);
}

FiveMonsterTeamInfoLayer* FiveMonsterTeamInfoLayer::openOnRunning()
{
    auto* popup = addPopupOnScene<FiveMonsterTeamInfoLayer>(kLayout, kZ, "FiveMonsterTeamInfoLayer");
    if (popup == nullptr) return nullptr;
    // The layout has been read by now, so onNodeLoaded has already put mask and panel into their
    // starting state for this motion.
    popup->playAction();
    return popup;
}

bool FiveMonsterTeamInfoLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    for (int k = 0; k < kSlots; ++k) {
        // Layout names count from 1 and the arrays from 0: "_tbg1" fills _tbg[0] and "_node5"
        // fills _node[4].
        const std::string n = std::to_string(k + 1);
        if (bind(("_tbg" + n).c_str(), _tbg[k]) || bind(("_node" + n).c_str(), _node[k])) return true;
    }
    return bind("_mask", _mask) || bind("_mainNode", _mainNode) || bind("_alertMenu1", _alertMenu1) ||
           bind("_idLabel", _idLabel) || bind("_leftInfoLabel", _leftInfoLabel) || bind("_leftBtn", _leftBtn);
}

eng::MenuSelector FiveMonsterTeamInfoLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickOK", &FiveMonsterTeamInfoLayer::onClickOK},
                             {"onClickCancel", &FiveMonsterTeamInfoLayer::onClickCancel}});
}

void FiveMonsterTeamInfoLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    mode_ = kModeApply;
    // The menu gets the same priority as the popup's own touch handling, which swallows touches;
    // its buttons have to be reached in spite of that.
    if (_alertMenu1 != nullptr) _alertMenu1->setPriority(kMenuPriority);
    showTeam();
    // Support mode changes the button's caption and makes OK a vote. A player who has already
    // voted finds the button disabled from the start.
    if (model()->getTeamInfoMode() == FiveMonsterModel::kTeamInfoSupport) {
        ScreenText::setText(_leftInfoLabel, ScreenText::text("text_info_167"));
        mode_ = kModeVote;
        if (model()->getHasSupport() && _leftBtn != nullptr) _leftBtn->setEnabled(false);
    }
    // The support mode holds for this popup only.
    model()->setTeamInfoMode(FiveMonsterModel::kTeamInfoNormal);
    PopupMotion::prepare(_mask, _mainNode);
    setTouchEnabled(true);
    observeCommand(this, kCmdFiveApply, &FiveMonsterTeamInfoLayer::doGotApply);
    observeCommand(this, kCmdFiveSupport, &FiveMonsterTeamInfoLayer::doVoteDone);
}

// Fills slots from the front: three members show slots 0 to 2, and with seven the last two are
// left out. Without a current team the popup keeps what its layout holds.
void FiveMonsterTeamInfoLayer::showTeam()
{
    FiveTeam* team = model()->getCurTeam();
    if (team == nullptr) return;
    ScreenText::setText(_idLabel, std::to_string(team->getId()));
    eng::List* members = team->getFives();
    const std::size_t count = members->size();
    for (std::size_t k = 0; k < count && k < static_cast<std::size_t>(kSlots); ++k) {
        auto* row = eng::LayoutReader().readAs<FiveMonsterPCLNode>("fiveMonsterPCLNode.ccbi");
        if (row == nullptr) {
            eng::log("FiveMonsterTeamInfoLayer: a member row could not be read");
            // A row that cannot be read leaves its slot empty and its background unshown, and the
            // other members still appear.
            continue;
        }
        row->initWithFives(members->at<Fives>(k));
        if (_node[k] != nullptr) {
            // The slot is emptied first, so the row replaces what the layout placed there.
            _node[k]->removeAll();
            _node[k]->add(row);
        }
        ScreenText::show(_tbg[k], true);
    }
}

void FiveMonsterTeamInfoLayer::registerWithTouchDispatcher()
{
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    BaseLayer::registerWithTouchDispatcher();
}

bool FiveMonsterTeamInfoLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void FiveMonsterTeamInfoLayer::playAction()
{
    PopupMotion::open(_mask, _mainNode);
}

void FiveMonsterTeamInfoLayer::removeMe()
{
    // The popup stays on the scene while its closing motion runs; the flag keeps a second call in
    // that time from starting another motion and detaching twice.
    if (closing_) return;
    closing_ = true;
    PopupMotion::close(_mask, _mainNode, [this] { detach(true); });
}

void FiveMonsterTeamInfoLayer::onClickOK(eng::Object*)
{
    if (closing_ || model()->getCurTeam() == nullptr) return;
    if (mode_ == kModeVote) {
        // Noted before the request goes out, so the answer finds it; an answer that matches no
        // noted request is ignored.
        pending_ = kCmdFiveSupport;
        model()->FiveSupportTeam();
    } else {
        pending_ = kCmdFiveApply;
        model()->FiveApplyTeam();
    }
}

void FiveMonsterTeamInfoLayer::onClickCancel(eng::Object*)
{
    removeMe();
}

// The pending mark is cleared before the result is looked at, so a refused application also ends
// its request. The popup then stays open, and closes only after a success.
void FiveMonsterTeamInfoLayer::doGotApply(eng::Object* answer)
{
    if (pending_ != kCmdFiveApply) return;
    pending_ = 0;
    if (!succeeded(answer, "apply")) return;
    alert("alert_info_111");
    removeMe();
}

void FiveMonsterTeamInfoLayer::doVoteDone(eng::Object* answer)
{
    if (pending_ != kCmdFiveSupport) return;
    pending_ = 0;
    if (!succeeded(answer, "vote")) return;
    // Kept in the model so that the next popup opened in support mode starts with its button
    // disabled; this one is disabled directly below.
    model()->setHasSupport(true);
    if (_leftBtn != nullptr) _leftBtn->setEnabled(false);
    alert("alert_info_117");
}
