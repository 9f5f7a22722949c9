/*
 * Fills the main scene's top bar from the player's model and forwards its two actions to
 * MainGameController. Loading sets the name, the card head and the experience bar, shows the
 * assets if they have arrived, and then observes asset changes and a tutorial step.
 * `doGotPlayerAsset` is the refresh path for the figures and the bar, while `updateReinforce` and
 * `refreshHead` handle the card and the portrait. The name is set only at load.
 */
#include "View/Home/TopBarLayer.h"

#include "View/Card/CardHeadNode.h"
#include "engine/actions/PercentTo.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/PictureUtil.h"
#include "util/TextValue.h"

namespace {
// The last tutorial steps that still show the role's portrait, per variant.
constexpr int kPortraitLastStep = 69;
constexpr int kSecondVariantPortraitLastStep = 47;
constexpr char kExpBarFrame[] = "jingyantiao.png";

// This helper and `setText` accept null, so a node absent from the layout costs only its own
// display.
void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

void setText(eng::TextLabel* label, const std::string& text)
{
    if (label != nullptr) label->setText(text);
}
}  // namespace

bool TopBarLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_goldLabel", _goldLabel) || bind("_silverLabel", _silverLabel) ||
           bind("_levelLabel", _levelLabel) || bind("_expLabel", _expLabel) || bind("_maxExpLabel", _maxExpLabel) ||
           bind("_slashLabel", _slashLabel) || bind("_headNodePlaceholder", _headNodePlaceholder) ||
           bind("_expProgressPlaceholder", _expProgressPlaceholder) || bind("_defaultAvatar", _defaultAvatar);
}

eng::MenuSelector TopBarLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickConfig", &TopBarLayer::onClickConfig}});
}

// The two observers from `onNodeLoaded` point at this object and must not outlive it.
TopBarLayer::~TopBarLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

void TopBarLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    if (role != nullptr) setText(_nameLabel, TextValue::of(role->getPlayerName()));
    updateReinforce();
    // The bar has to exist before the first asset refresh, which sets its percentage; the other
    // way round that refresh would find no bar, leaving it at its starting value.
    buildExpBar();
    doGotPlayerAsset();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &TopBarLayer::doGotPlayerAsset, kPostAssetsChanged);
    centre.observe(this, &TopBarLayer::changeToReinforce, guideStepName(13));
}

// Midpoint x 0 with a change rate of (1, 0) makes the bar grow from left to right at full height.
// It starts at the full value and keeps it until the first asset refresh. Without a placeholder
// `expBar_` stays null, which is why its users test it.
void TopBarLayer::buildExpBar()
{
    if (_expProgressPlaceholder == nullptr) return;
    eng::Sprite* fill = eng::Sprite::create();
    PictureUtil::showFrame(fill, kExpBarFrame);
    expBar_ = eng::ProgressBar::create(fill);
    expBar_->setKind(eng::ProgressKind::Bar);
    expBar_->setMidpoint(eng::Point(0, 0.5f));
    expBar_->setBarChangeRate(eng::Point(1, 0));
    expBar_->setPercent(kFullBarPercent);
    _expProgressPlaceholder->add(expBar_);
}

void TopBarLayer::doGotPlayerAsset(eng::Object*)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* assets = role != nullptr ? role->getPlayerAsset() : nullptr;
    // A last time of 0 means no assets have been read yet; the labels keep what they show instead
    // of turning to zeros.
    if (assets == nullptr || assets->getLastTime() == 0) return;
    setText(_goldLabel, eng::formatString("%d", assets->getGold()));
    setText(_silverLabel, eng::formatString("%lld", assets->getSilver()));
    setText(_levelLabel, eng::formatString("%d", role->getLevel()));

    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    LevelExpData* cur = config->getLevelExpData(role->getLevel());
    LevelExpData* next = config->getLevelExpData(role->getLevel() + 1);
    // Experience is a running total, so the current level's starting total is taken off: 1250 with
    // a start of 1000 shows 250. A missing row or a total below the start shows 0.
    long long inLevel = cur != nullptr ? assets->getExp() - cur->getAllExp() : 0;
    if (inLevel < 0) inLevel = 0;
    setText(_expLabel, eng::formatString("%lld", inLevel));

    // A next row that needs no experience cannot be filled towards: it is
    // taken as the top level rather than divided by.
    const bool topLevel = next == nullptr || next->getNeedExp() <= 0;
    setShown(_expLabel, !topLevel);
    setShown(_slashLabel, !topLevel);
    setShown(_maxExpLabel, !topLevel);
    // An animation from an earlier push may still be running and would overwrite the percentage
    // set below, so it is stopped first.
    if (expBar_ != nullptr) expBar_->stopActions();
    if (topLevel) {
        if (expBar_ != nullptr) expBar_->setPercent(kFullBarPercent);
        return;
    }
    setText(_maxExpLabel, eng::formatString("%lld", next->getNeedExp()));
    if (expBar_ != nullptr) {
        // The conversion to double comes before the division, as whole numbers would give 0 for
        // any unfinished level: 250 of 500 becomes 50 percent. The top level has returned by now,
        // so the divisor is above zero.
        const double percent = static_cast<double>(inLevel) / static_cast<double>(next->getNeedExp()) * 100;
        expBar_->run(eng::PercentTo::create(kBarSeconds, static_cast<float>(percent)));
    }
}

// Reached through the tutorial notification; without a main controller it does nothing.
void TopBarLayer::changeToReinforce(eng::Object*)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->showReinforce();
}

void TopBarLayer::onClickConfig(eng::Object*)
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->changeLayerToConfig();
}

void TopBarLayer::updateReinforce()
{
    if (_headNodePlaceholder != nullptr) {
        // The old head goes before the card is looked up, so a role without a card, or a head that
        // cannot be read, leaves the place empty and not with an outdated card.
        _headNodePlaceholder->removeAll();
        Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
        Card* card = role != nullptr ? role->getReinforceCard() : nullptr;
        if (card != nullptr) {
            auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
            if (head != nullptr) {
                (void)head->initWithCard(card, CardHeadNode::kTapReinforce);
                _headNodePlaceholder->add(head);
            } else {
                eng::log("TopBarLayer: cardHeadNode.ccbi could not be read; no reinforcement head");
            }
        }
    }
    // Runs even without a head placeholder, since the portrait is a separate node.
    refreshHead();
}

// Reads the tutorial step at the time of the call; nothing here observes it, so the portrait
// changes only when this is called again.
void TopBarLayer::refreshHead()
{
    if (_defaultAvatar == nullptr) return;
    GuideModel* guide = GuideModel::sharedGuideModel();
    // The limit depends on the tutorial variant and is inclusive: at step 50 the portrait shows
    // when `getSuperIOGuild()` is 0 (up to 69) and is hidden otherwise (up to 47).
    const int lastStep = guide->getSuperIOGuild() == 0 ? kPortraitLastStep : kSecondVariantPortraitLastStep;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    if (guide->getGuideTag() <= lastStep && role != nullptr) {
        // The portrait is made visible only once its picture is in place; if the picture cannot be
        // shown, the node keeps its former visibility.
        if (PictureUtil::showImage(_defaultAvatar, eng::formatString("player_%d.png", role->getAvatarId()))) {
            _defaultAvatar->setVisible(true);
        }
        return;
    }
    _defaultAvatar->setVisible(false);
}
