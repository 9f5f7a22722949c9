#include "View/Guild/GuildInfoLayer.h"

#include <string>

#include "View/Guild/GuildHeadNode.h"
#include "View/Guild/GuildMyApplyedLayer.h"
#include "engine/actions/FadeTo.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "models/Guild/GuildInfo.h"
#include "models/GuildModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {

GuildModel* guilds()
{
    return GuildModel::sharedGuildModel();
}

void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

void setLabel(eng::TextLabel* label, const std::string& text)
{
    if (label != nullptr) label->setText(text);
}

/// The answer's result byte; false for a refusal or a body without it.
bool accepted(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char ok = 0;
    return body != nullptr && ParseUtil::readByte(*body, ok) && ok != 0;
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
    guilds()->setCurGuild(guild);
    const eng::Size window = main->contentSize();
    eng::ColorLayer* curtain = eng::ColorLayer::create({0, 0, 0, 0}, window.width, window.height);
    main->add(curtain, kPopupZ, kCurtainTag);
    curtain->run(eng::FadeTo::create(kCurtainFadeSeconds, kCurtainOpacity));
    auto* popup = dynamic_cast<GuildInfoLayer*>(eng::LayoutReader().read("guildInfoLayer.ccbi"));
    if (popup == nullptr) {
        eng::log("GuildInfoLayer: guildInfoLayer.ccbi could not be read; no popup");
        main->removeByTag(kCurtainTag);
        return nullptr;
    }
    main->add(popup, kPopupZ);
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
           bind("_alertMenu3", _alertMenu3) || bind("_editNode", _editNode) || bind("_posNode", _posNode) ||
           bind("_headPlaceholder", _headPlaceholder);
}

eng::MenuSelector GuildInfoLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickOK", &GuildInfoLayer::onClickOK},
                             {"onClickDoNot", &GuildInfoLayer::onClickDoNot},
                             {"onClickCancel", &GuildInfoLayer::onClickCancel},
                             {"onClickCancel2", &GuildInfoLayer::onClickCancel}});
}

void GuildInfoLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    GuildInfo* other = guilds()->getCurGuild();
    if (other == nullptr) {
        // The role's own guild: its screen is later work; it slides in as a content screen.
        SlideInLayer::onNodeLoaded(node, loader);
        return;
    }
    CcbLoaderUtil::parseText(this);
    popup_ = true;
    showGuild(other);
    for (eng::Menu* menu : {_alertMenu1, _alertMenu3}) {
        if (menu != nullptr) menu->setPriority(kPopupMenuPriority);
    }
    setShown(_menu1Node, true);
    setShown(_menu2Node, false);
    setShown(_menu3Node, false);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kPopupTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    observeCommand(this, kCmdGuildApply, &GuildInfoLayer::doGotResultApply);
    observeCommand(this, kCmdGuildWithdraw, &GuildInfoLayer::doGotResultDoNotApply);
}

void GuildInfoLayer::showGuild(GuildInfo* guild)
{
    setLabel(_guildNameLabel, TextValue::of(guild->getGuildName()));
    setLabel(_leaderNameLabel, TextValue::of(guild->getGuildLeaderName()));
    setLabel(_moneyLabel, std::to_string(guild->getGuildMoney()));
    setLabel(_levelLabel, std::to_string(guild->getGuildLevel()));
    setLabel(_memberLabel,
             std::to_string(guild->getGuildMember()) + "/" + std::to_string(guild->getGuildTotalMember()));
    setLabel(_modelLabel, std::to_string(guild->getGuildMode()));
    setLabel(_descLabel, TextValue::of(guild->getGuildDesc()));
    if (_headPlaceholder == nullptr) return;
    _headPlaceholder->removeAll();
    if (auto* head = dynamic_cast<GuildHeadNode*>(eng::LayoutReader().read("guildHeadNode.ccbi"))) {
        head->initWithGuildInfo(guild, false);
        _headPlaceholder->add(head);
    }
}

void GuildInfoLayer::mode(int kind)
{
    if (kind != kModeApplication) return;
    setShown(_menu1Node, false);
    setShown(_menu2Node, false);
    setShown(_menu3Node, true);
}

bool GuildInfoLayer::ccTouchBegan(eng::Touch*)
{
    return popup_;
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
        if (guild != nullptr && TextValue::of(guild->getGuildId()) == id) {
            applied->removeAt(k);
            break;
        }
    }
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main != nullptr) {
        if (auto* list = dynamic_cast<GuildMyApplyedLayer*>(main->getCurLayer())) list->refresh();
    }
    close();
}

void GuildInfoLayer::close()
{
    eng::Notifications::shared().forgetAll(this);
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->removeByTag(kCurtainTag);
    detach();
}
