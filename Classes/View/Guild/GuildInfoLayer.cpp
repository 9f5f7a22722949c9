/*
 * Runs one layout in two roles, chosen in onNodeLoaded by whether the guild model holds a current
 * guild. openPopup sets that guild first, so the layout loads as a popup whose apply and withdraw
 * requests end in close() once accepted. With none set, loadOwnGuild makes it the role's own guild
 * screen, where a notice is typed into desc_, sent by a second tap on edit and settled by
 * doEditDone. Leaving or dissolving goes through an alert to onClickAlertOK, and doGuildLeave then
 * opens the guild list.
 */
#include "View/Guild/GuildInfoLayer.h"

#include <string>

#include "View/Guild/GuildHeadNode.h"
#include "View/Guild/GuildMyApplyedLayer.h"
#include "View/Guild/GuildNameBox.h"
#include "View/Guild/GuildTabs.h"
#include "engine/actions/FadeTo.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "models/Guild/GuildInfo.h"
#include "models/GuildModel.h"
#include "models/ModelPosts.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/AnswerBody.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::setText;
using ScreenText::show;
using ScreenText::text;

constexpr int kTwoButtons = 2;

GuildModel* guilds()
{
    return GuildModel::sharedGuildModel();
}

/// The answer's result byte; false for a refusal or a body without it.
bool accepted(eng::Object* answer)
{
    const auto ok = AnswerBody::resultOf(answer);
    // A missing result and a result of 0 both count as a refusal. doEditDone does not use this,
    // because there a missing result counts as done.
    return ok && *ok != 0;
}

void alert(const char* key, int type, AlertBoxDelegate* delegate)
{
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(key, type, delegate);
}

void sendWithGuildId(short command, GuildInfo* guild)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, TextValue::of(guild != nullptr ? guild->getGuildId() : nullptr));
    SocketClient::shareSocketClient()->sendData(command, body);
}

}  // namespace

GuildInfoLayer::~GuildInfoLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

GuildInfoLayer* GuildInfoLayer::openPopup(GuildInfo* guild, bool applied)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr || guild == nullptr) return nullptr;
    // Must come before the layout is read: onNodeLoaded looks at the model's current guild and
    // would otherwise load the own guild's screen.
    guilds()->setCurGuild(guild);
    const eng::Size window = main->contentSize();
    eng::ColorLayer* curtain = eng::ColorLayer::create({0, 0, 0, 0}, window.width, window.height);
    // The curtain starts fully transparent and fades to opacity 160 in 0.3 seconds. Its tag is how
    // close() finds it again.
    main->add(curtain, kPopupZ, kCurtainTag);
    curtain->run(eng::FadeTo::create(kCurtainFadeSeconds, kCurtainOpacity));
    auto* popup = dynamic_cast<GuildInfoLayer*>(eng::LayoutReader().read("guildInfoLayer.ccbi"));
    if (popup == nullptr) {
        eng::log("GuildInfoLayer: guildInfoLayer.ccbi could not be read; no popup");
        // The curtain is on the scene already; left there, it would dim the screen with no popup
        // to close it.
        main->removeByTag(kCurtainTag);
        return nullptr;
    }
    main->add(popup, kPopupZ);
    // Comes after loading, because onNodeLoaded shows the apply buttons and would undo an earlier
    // mode().
    if (applied) popup->mode(kModeApplication);
    return popup;
}

bool GuildInfoLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_avatar", _avatar) || bind("_guildNameLabel", _guildNameLabel) ||
           bind("_leaderNameLabel", _leaderNameLabel) || bind("_moneyLabel", _moneyLabel) ||
           bind("_levelLabel", _levelLabel) || bind("_descLabel", _descLabel) || bind("_modelLabel", _modelLabel) ||
           bind("_memberLabel", _memberLabel) || bind("_editText", _editText) || bind("_menu1Node", _menu1Node) ||
           bind("_menu2Node", _menu2Node) || bind("_menu3Node", _menu3Node) || bind("_alertMenu1", _alertMenu1) ||
           bind("_alertMenu2", _alertMenu2) || bind("_alertMenu3", _alertMenu3) || bind("_editNode", _editNode) ||
           bind("_posNode", _posNode) || bind("_headPlaceholder", _headPlaceholder);
}

eng::MenuSelector GuildInfoLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickOK", &GuildInfoLayer::onClickOK},
                             {"onClickDoNot", &GuildInfoLayer::onClickDoNot},
                             {"onClickCancel", &GuildInfoLayer::onClickCancel},
                             {"onClickCancel2", &GuildInfoLayer::onClickCancel},
                             {"onClickEdit", &GuildInfoLayer::onClickEdit}});
}

void GuildInfoLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    // This one look at the current guild fixes the role, and popup_ records it. Only the own guild
    // goes on to SlideInLayer::onNodeLoaded; the popup does without that step.
    GuildInfo* other = guilds()->getCurGuild();
    if (other == nullptr) {
        loadOwnGuild();
        SlideInLayer::onNodeLoaded(node, loader);
        return;
    }
    CcbLoaderUtil::parseText(this);
    // Set before showGuild, which decides by it how an empty notice looks.
    popup_ = true;
    showGuild(other);
    // The popup layer claims and swallows every touch at -149, so these menus go to -150 to be
    // asked first; at a later priority their buttons would get nothing.
    for (eng::Menu* menu : {_alertMenu1, _alertMenu3}) {
        if (menu != nullptr) menu->setPriority(kPopupMenuPriority);
    }
    show(_menu1Node, true);
    show(_menu2Node, false);
    show(_menu3Node, false);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kPopupTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    observeCommand(this, kCmdGuildApply, &GuildInfoLayer::doGotResultApply);
    observeCommand(this, kCmdGuildWithdraw, &GuildInfoLayer::doGotResultDoNotApply);
}

void GuildInfoLayer::showGuild(GuildInfo* guild)
{
    setText(_guildNameLabel, TextValue::of(guild->getGuildName()));
    setText(_leaderNameLabel, TextValue::of(guild->getGuildLeaderName()));
    setText(_moneyLabel, std::to_string(guild->getGuildMoney()));
    setText(_levelLabel, std::to_string(guild->getGuildLevel()));
    setText(_memberLabel, std::to_string(guild->getGuildMember()) + "/" + std::to_string(guild->getGuildTotalMember()));
    setText(_modelLabel, std::to_string(guild->getGuildMode()));
    // The popup shows an empty description as it is; the own guild's screen puts the hint in its
    // place through showNotice.
    if (popup_) {
        setText(_descLabel, TextValue::of(guild->getGuildDesc()));
    } else {
        showNotice(TextValue::of(guild->getGuildDesc()));
    }
    if (_headPlaceholder == nullptr) return;
    // Clearing the holder first keeps a second call from stacking one emblem on another.
    _headPlaceholder->removeAll();
    if (auto* head = dynamic_cast<GuildHeadNode*>(eng::LayoutReader().read("guildHeadNode.ccbi"))) {
        head->initWithGuildInfo(guild, false);
        _headPlaceholder->add(head);
    }
}

void GuildInfoLayer::mode(int kind)
{
    if (kind != kModeApplication) return;
    show(_menu1Node, false);
    show(_menu2Node, false);
    show(_menu3Node, true);
}

bool GuildInfoLayer::ccTouchBegan(eng::Touch*)
{
    // The own guild's screen takes the touch to see where it ends; it does
    // not swallow it, so the controls under it still get it.
    return true;
}

void GuildInfoLayer::onClickOK(eng::Object*)
{
    if (guilds()->getMyGuild() != nullptr) {
        if (MainGameController* main = MainGameController::sharedMainGameController())
            main->showAlertBox(kAlertInfo48, nullptr);
        return;
    }
    sendWithGuildId(kCmdGuildApply, guilds()->getCurGuild());
}

void GuildInfoLayer::onClickDoNot(eng::Object*)
{
    sendWithGuildId(kCmdGuildWithdraw, guilds()->getCurGuild());
}

void GuildInfoLayer::onClickCancel(eng::Object*)
{
    close();
}

void GuildInfoLayer::doGotResultApply(eng::Object* answer)
{
    if (!accepted(answer)) return;
    eng::List* applied = guilds()->getMyApplyList();
    // An empty list is not loaded yet: the next fetch brings it whole.
    if (!applied->empty() && guilds()->getCurGuild() != nullptr) applied->push(guilds()->getCurGuild());
    // close() detaches this layer and may drop the last reference to it, so what follows uses no
    // member.
    close();
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(kAlertInfo68, nullptr);
}

void GuildInfoLayer::doGotResultDoNotApply(eng::Object* answer)
{
    if (!accepted(answer)) return;
    eng::List* applied = guilds()->getMyApplyList();
    const std::string id =
        TextValue::of(guilds()->getCurGuild() != nullptr ? guilds()->getCurGuild()->getGuildId() : nullptr);
    for (std::size_t k = 0; k < applied->size(); ++k) {
        auto* guild = applied->at<GuildInfo>(k);
        // Entries are matched by guild id and not by pointer, so a different object for the same
        // guild is found too.
        if (guild != nullptr && TextValue::of(guild->getGuildId()) == id) {
            // The loop ends with the removal; going on would skip the entry that moves into slot
            // k.
            applied->removeAt(k);
            break;
        }
    }
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main != nullptr) {
        // When the applications screen is the current layer, it is refreshed after the removal, so
        // that it works from the shortened list. For another screen the cast gives null and
        // nothing is refreshed.
        if (auto* list = dynamic_cast<GuildMyApplyedLayer*>(main->getCurLayer())) list->refresh();
    }
    close();
}

void GuildInfoLayer::close()
{
    // The observers go first, so that no answer reaches the popup once it has left the scene, even
    // if something still holds a reference to it.
    eng::Notifications::shared().forgetAll(this);
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->removeByTag(kCurtainTag);
    detach();
}

// --- the own guild --------------------------------------------------------------

void GuildInfoLayer::loadOwnGuild()
{
    popup_ = false;
    desc_.clear();
    editing_ = false;
    tabs_ = GuildTabs::create(this, GuildTabs::kOwnGuild);
    tabs_->setUpTitle(this, text(kTitleMyGuild), "HomeLayer", "homeLayer.ccbi");
    if (GuildInfo* own = guilds()->getMyGuild()) showGuild(own);
    show(_menu1Node, false);
    show(_menu2Node, true);
    show(_menu3Node, false);
    input_ = GuildNameBox::create(kNoticeBoxWidth, this);
    input_->setHint(text(kEditBoxInfo3));
    // A notice is longer than a name: the box does not cut it.
    input_->setMaxLength(0);
    input_->setPriority(kNoticeBoxPriority);
    input_->setVisible(false);
    if (_posNode != nullptr) {
        _posNode->add(input_);
    } else {
        add(input_);
    }
    if (_editNode != nullptr) {
        _editNode->setVisible(false);
        _editNode->setTag(kEditBoxHolderTag);
    }
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kOwnTouchPriority);
    setSwallowsTouches(false);
    // Applying and withdrawing are the popup's: the own guild sends neither.
    observeCommand(this, kCmdGuildLeave, &GuildInfoLayer::doGuildLeave);
    observeCommand(this, kCmdGuildDissolve, &GuildInfoLayer::doGuildLeave);
    observeCommand(this, kCmdGuildNotice, &GuildInfoLayer::doEditDone);
    eng::Notifications::shared().observe(this, &GuildInfoLayer::doGotGuildList, kPostGuildList);
}

void GuildInfoLayer::showNotice(const std::string& notice)
{
    // The hint is for display only: desc_ stays empty, so onClickEdit still sees that there is
    // nothing to send.
    setText(_descLabel, notice.empty() ? text(kEditBoxInfo3) : notice);
}

void GuildInfoLayer::ccTouchEnded(eng::Touch* touch)
{
    if (popup_ || !editing_ || input_ == nullptr || _descLabel == nullptr || _descLabel->parent() == nullptr) return;
    // rectInParent() is in the parent's coordinates, so the touch is converted to the same space
    // before the test.
    if (_descLabel->rectInParent().contains(touch->locationIn(*_descLabel->parent()))) {
        input_->setVisible(true);
        input_->openKeyboard();
    }
}

void GuildInfoLayer::onClickEdit(eng::Object*)
{
    if (popup_ || input_ == nullptr) return;
    // The post is read on each tap: a role that loses its rights while editing gets the alert, and
    // the notice is not sent.
    if (!GuildModel::hasOfficerRights(guilds()->getMyPost())) {
        alert(kAlertInfo54, 1, nullptr);
        return;
    }
    if (!editing_) {
        GuildInfo* own = guilds()->getMyGuild();
        // The draft starts from the notice the guild holds, so a second tap without typing sends
        // that same text.
        desc_ = TextValue::of(own != nullptr ? own->getGuildDesc() : nullptr);
        input_->setText(desc_);
        editing_ = true;
        show(_menu2Node, false);
        input_->setVisible(true);
        input_->openKeyboard();
        setText(_editText, text(kTextInfo24));
        return;
    }
    // An empty notice is not sent: the hint shows and editing goes on.
    if (desc_.empty()) {
        showNotice(desc_);
        return;
    }
    std::string body = RequestBody::withPlayerId();
    GuildInfo* own = guilds()->getMyGuild();
    ParseUtil::writeString(body, TextValue::of(own != nullptr ? own->getGuildId() : nullptr));
    ParseUtil::writeString(body, desc_);
    noticeSent_ = true;
    SocketClient::shareSocketClient()->sendData(kCmdGuildNotice, body);
}

void GuildInfoLayer::textChanged(eng::EditBox*, const std::string& typed)
{
    desc_ = typed;
    showNotice(desc_);
}

void GuildInfoLayer::editingEnded(eng::EditBox*)
{
    // Closing the keyboard does not end editing. editing_ stays true, so a touch on the notice
    // brings the box back, and a tap on the edit button sends the draft.
    if (input_ != nullptr) input_->setVisible(false);
    show(_menu2Node, true);
}

void GuildInfoLayer::endEditing()
{
    editing_ = false;
    if (input_ != nullptr) {
        input_->closeKeyboard();
        input_->setVisible(false);
    }
    show(_menu2Node, true);
    setText(_editText, text(kTextInfo25));
}

void GuildInfoLayer::doEditDone(eng::Object* answer)
{
    // Clearing the flag lets each send be settled once: a second answer stops here and cannot
    // overwrite the notice.
    if (!noticeSent_) return;
    noticeSent_ = false;
    const auto ok = AnswerBody::resultOf(answer);
    GuildInfo* own = guilds()->getMyGuild();
    // Only an explicit 0 is a refusal and puts the old notice back. A 1, or a body without the
    // byte, hands the draft to the model.
    if (ok && *ok == 0) {
        showNotice(TextValue::of(own != nullptr ? own->getGuildDesc() : nullptr));
    } else {
        guilds()->noticeChanged(desc_);
        showNotice(desc_);
    }
    endEditing();
}

void GuildInfoLayer::openGuildList()
{
    // True means the list has been asked for, and doGotGuildList changes the screen when it
    // arrives; false means it is held and the screen can change now.
    if (guilds()->lazyGuildList()) return;
    changeLayerWithAction("GuildListLayer", "guildListLayer.ccbi");
}

void GuildInfoLayer::doGuildLeave(eng::Object* answer)
{
    if (!accepted(answer)) return;
    guilds()->leftGuild();
    openGuildList();
}

void GuildInfoLayer::doGotGuildList(eng::Object*)
{
    if (popup_) return;
    changeLayerWithAction("GuildListLayer", "guildListLayer.ccbi");
}

void GuildInfoLayer::onClickLeft()
{
    if (getIsMoving()) return;
    openGuildList();
}

void GuildInfoLayer::onClickRight()
{
    if (getIsMoving()) return;
    const bool leader = GuildModel::hasLeaderRights(guilds()->getMyPost());
    // Nothing is sent yet: this screen is the alert's delegate, so a confirmation arrives in
    // onClickAlertOK.
    alert(leader ? kAlertInfo52 : kAlertInfo51, kTwoButtons, this);
}

void GuildInfoLayer::onClickAlertOK()
{
    // The rights are read again on confirmation, so the command follows the post held at that
    // moment, even if it has changed since the alert opened.
    const short command = GuildModel::hasLeaderRights(guilds()->getMyPost()) ? kCmdGuildDissolve : kCmdGuildLeave;
    SocketClient::shareSocketClient()->sendData(command, RequestBody::withPlayerId());
}

const char* GuildInfoLayer::textLeftMenuItemLabel()
{
    // Kept in a member because the returned pointer would dangle if the string were local.
    leftCaption_ = text(kTitleGuildList);
    return leftCaption_.c_str();
}

const char* GuildInfoLayer::textRightMenuItemLabel()
{
    // The same test as in onClickRight and onClickAlertOK, so the caption agrees with what the
    // button does.
    rightCaption_ = text(GuildModel::hasLeaderRights(guilds()->getMyPost()) ? kMenu22 : kMenu21);
    return rightCaption_.c_str();
}

void GuildInfoLayer::menuDelegate(int tag)
{
    if (tabs_ != nullptr) tabs_->choose(tag);
}
