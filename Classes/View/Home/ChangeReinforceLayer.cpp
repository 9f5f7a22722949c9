/*
 * Fills a modal popup with the player's details and current reinforcement card, and closes it from
 * either of two buttons. While the layout loads, nodes and button handlers are bound by name;
 * onNodeLoaded then sets up touches, puts the panel in its starting state and writes the texts,
 * stopping early without a player or a card. playAction runs the opening separately. Both buttons
 * share closing_, so the first press wins, and both end in removeMe, which detaches the layer.
 */
#include "View/Home/ChangeReinforceLayer.h"

#include <string>

#include "View/BaseLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/PopupMotion.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Server.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/TextValue.h"

namespace {
// Accepts any node, because some labels are declared as plain nodes. A null or a node of another
// kind is skipped, so callers needn't check their members.
void setText(eng::Node* label, const std::string& text)
{
    if (auto* l = dynamic_cast<eng::Label*>(label)) l->setText(text);
}
}  // namespace

bool ChangeReinforceLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that matches. A node missing from this list leaves its
    // member null, and for that reason the members are tested before use.
    return bind("_mask", _mask) || bind("_contentNode", _contentNode) || bind("_playerLvLabel", _playerLvLabel) ||
           bind("_playerNameLabel", _playerNameLabel) || bind("_playerIdLabel", _playerIdLabel) ||
           bind("_serverNameLabel", _serverNameLabel) || bind("_headPlaceholder", _headPlaceholder) ||
           bind("_nameLabel", _nameLabel) || bind("_attLabel", _attLabel) || bind("_hpLabel", _hpLabel) ||
           bind("_star1", _star1) || bind("_star2", _star2) || bind("_star3", _star3) || bind("_star4", _star4) ||
           bind("_star5", _star5) || bind("_reinforceMenu", _reinforceMenu);
}

eng::MenuSelector ChangeReinforceLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickOK", &ChangeReinforceLayer::onClickOK}, {"onClickCancel", &ChangeReinforceLayer::onClickCancel}});
}

ChangeReinforceLayer::~ChangeReinforceLayer()
{
    // Ends the tutorial observation made in onNodeLoaded, so a later post can't reach a destroyed
    // popup.
    eng::Notifications::shared().forgetAll(this);
}

void ChangeReinforceLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // The tutorial step enters through the button's own handler, so closing_ guards it in the same
    // way.
    eng::Notifications::shared().observe(this, &ChangeReinforceLayer::onClickOK, guideStepName(14));
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The buttons must be asked before the layer itself, which claims and swallows every touch and
    // would otherwise block them.
    if (_reinforceMenu != nullptr) _reinforceMenu->setPriority(kMenuPriority);
    // Done before the early returns below, so the popup can open even when there is no player or
    // card to show.
    PopupMotion::prepare(_mask, _contentNode);

    MainGameModel* session = MainGameModel::sharedMainGameModel();
    Player* role = session->getPlayer();
    if (role == nullptr) return;
    setText(_playerLvLabel, std::to_string(role->getLevel()));
    setText(_playerNameLabel, TextValue::of(role->getPlayerName()));
    setText(_playerIdLabel, TextValue::of(role->getSearchId()));
    Server* server = session->getServer();
    setText(_serverNameLabel, "[" + (server != nullptr ? TextValue::of(server->getServerName()) : std::string()) + "]");
    Card* card = role->getReinforceCard();
    if (card == nullptr) return;
    auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
    if (head != nullptr && _headPlaceholder != nullptr) {
        // The head takes the buttons' priority for the same reason: behind the swallowing layer
        // its tap would not arrive.
        head->initWithCard(card, CardHeadNode::kTapCardDetail, kMenuPriority);
        _headPlaceholder->add(head);
    }
    CardData* data = card->getCardData();
    setText(_nameLabel, data != nullptr ? TextValue::of(data->getName()) : std::string());
    setText(_attLabel, std::to_string(card->getAttack()));
    setText(_hpLabel, std::to_string(card->getHp()));
    // A card without config data gets an empty name and a single star.
    setStar(data != nullptr ? data->getStar() : 1);
}

// Claiming each touch, together with swallowing, keeps the screen beneath from reacting while the
// popup is up.
bool ChangeReinforceLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void ChangeReinforceLayer::setStar(int star)
{
    if (_star1 != nullptr) _star1->setVisible(true);
    eng::Sprite* upper[] = {_star2, _star3, _star4, _star5};
    for (int k = 0; k < 4; ++k) {
        // Index 0 stands for the second star: with a star value of 3, indices 0 and 1 are shown
        // and the last two hidden. Values below 1 still leave the first star visible.
        if (upper[k] != nullptr) upper[k]->setVisible(star >= k + 2);
    }
}

void ChangeReinforceLayer::playAction()
{
    PopupMotion::open(_mask, _contentNode);
}

void ChangeReinforceLayer::removeMe()
{
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(PopupMotion::kSeconds, 0));
    // Without a panel there is no shrinking to wait for, so the layer goes at once.
    if (_contentNode == nullptr) {
        detach(true);
        return;
    }
    // The detach comes last in the sequence; done earlier, it would take the panel away before it
    // had shrunk.
    _contentNode->run(eng::Sequence::create(
        {eng::ScaleTo::create(PopupMotion::kSeconds, 0), eng::CallFunc::create([this] { detach(true); })}));
}

void ChangeReinforceLayer::onClickOK(eng::Object*)
{
    // The closing animation leaves the buttons in place for a moment, and a second press must not
    // switch the screen or start another removal.
    if (closing_) return;
    closing_ = true;
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        main->setIsBottomWillShow(true);
        // A current layer that is not a BaseLayer is left as it is, and the popup closes all the
        // same.
        if (auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer())) {
            screen->changeLayerWithAction("ChooseReinforceLayer", "chooseReinforceLayer.ccbi");
        }
    }
    removeMe();
}

void ChangeReinforceLayer::onClickCancel(eng::Object*)
{
    if (closing_) return;
    closing_ = true;
    removeMe();
}
