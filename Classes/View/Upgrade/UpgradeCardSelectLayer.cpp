/*
 * Lets the player pick the cards a hero consumes for experience, and shows what the choice yields
 * and costs. The screen works on its own copies of the model's candidate and selection lists; row
 * touches, the left button and the guide edit chosen_, and updateInfo then recomputes the figures.
 * Those figures go into the upgrade model at once, while the selection itself is stored there only
 * by confirm. The title bar's right button leads to confirm through a silver check and a question
 * about precious cards.
 */
#include "View/Upgrade/UpgradeCardSelectLayer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/UpgradeHeroSelectLayer.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardLevelupData.h"
#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/UpgradeModel.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/TripleTableView.h"

namespace {

// The constant holding the silver price of one experience point of a
// one-star hero; the next four hold those of two to five stars.
constexpr int kUnitPriceBase = 14;
// The first milestone the hint names, and the cost colours.
constexpr int kFirstMilestone = 5;
constexpr eng::Rgb kTooDear{255, 46, 67};
constexpr eng::Rgb kAffordable{119, 82, 49};

// Labels the layout does not supply stay null and are skipped.
void setLabel(eng::TextLabel* label, const std::string& value)
{
    if (label != nullptr) label->setText(value);
}

}  // namespace

UpgradeCardSelectLayer::~UpgradeCardSelectLayer()
{
    // Undoes the two observations made in onNodeLoaded, so that no guide notification reaches a
    // destroyed screen.
    eng::Notifications::shared().forgetAll(this);
}

bool UpgradeCardSelectLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_infoNode", _infoNode) || bind("_allExp", _allExp) || bind("_needMoney", _needMoney) ||
           bind("_heroLevel", _heroLevel) || bind("_nextExpLabel", _nextExpLabel) || bind("_nextExp", _nextExp);
}

void UpgradeCardSelectLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    // Snapshots, so sorting, reordering and marking here leave the model's lists as they were; a
    // missing list becomes an empty one.
    candidates_ = upgrade->getCardList2() != nullptr ? upgrade->getCardList2()->snapshot() : eng::List::create();
    chosen_ = upgrade->getSelectList() != nullptr ? upgrade->getSelectList()->snapshot() : eng::List::create();
    MainGameController* main = MainGameController::sharedMainGameController();
    // While the guide node is on the main scene the newest cards come first; otherwise the food
    // order applies.
    if (main != nullptr && main->childByTag(BaseController::kGuideTag) != nullptr) {
        CardOrder::newest(candidates_.get());
    } else {
        CardOrder::food(candidates_.get());
    }
    setCards(candidates_.get());
    updateInfo();
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo188)));
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText("title_upgrade_card"), "UpgradeMainLayer",
                       "upgradeMainLayer.ccbi", entries);
    if (chosen_->empty()) setLeftEnabled(false);
    // The table comes after chosen_ is filled, because isMarked answers from that list.
    buildTableView();
    setTouchEnabled(false);
    loadLayerWithAction();
    // Must follow loadLayerWithAction: it stops the panel's actions and gives the panel a move of
    // its own.
    raiseBottom();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &UpgradeCardSelectLayer::guideSelect, guideStepName(25));
    // The guide step runs the same handler as a press on the right button, so the moving, silver
    // and precious-card checks apply to it too.
    centre.observe(this, &UpgradeCardSelectLayer::onClickRight, guideStepName(26));
}

void UpgradeCardSelectLayer::raiseBottom()
{
    // The panel is moved here only as a direct child of this layer, since its position is relative
    // to its parent.
    if (_infoNode == nullptr || _infoNode->parent() != this) return;
    // The panel rises on its own instead of sliding in with the rest.
    _infoNode->stopActions();
    _infoNode->setZOrder(2);
    // The resting place is read before the panel is dropped by kBottomDrop; the move then ends
    // exactly there.
    const eng::Point home(_infoNode->position().x, _infoNode->position().y);
    _infoNode->setPosition(home.x, home.y - kBottomDrop);
    _infoNode->run(eng::Ease::create(eng::EaseKind::SineOut, eng::MoveTo::create(kBottomSeconds, home)));
}

int UpgradeCardSelectLayer::rowType() const
{
    return SelectUnitNode::kTypeExp;
}

bool UpgradeCardSelectLayer::isMarked(Card* card) const
{
    return card != nullptr && chosen_->contains(card);
}

void UpgradeCardSelectLayer::setLeftEnabled(bool enabled)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(true, enabled);
}

// Toggles one card. A locked card is refused with an alert before anything changes, so the list,
// the mark and the figures stay in step.
void UpgradeCardSelectLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    if (card->getIsLock()) {
        if (BaseController* scene = BaseController::running()) scene->showAlertBox(kTextInfo1060, nullptr);
        return;
    }
    // Taken before the list changes; the row's mark then becomes the opposite of this old state
    // without a table reload.
    const bool marked = chosen_->contains(card);
    if (marked) {
        chosen_->removeFirst(card);
    } else {
        chosen_->push(card);
    }
    if (row->getSelected() != nullptr) row->getSelected()->setVisible(!marked);
    setLeftEnabled(!chosen_->empty());
    updateInfo();
}

void UpgradeCardSelectLayer::menuDelegate(int)
{
    (void)SelectDiyLayer::openOn(UpgradeModel::sharedUpgradeModel()->getCardList2(), candidates_.get(), this);
}

// Brings the chosen cards to the front in the order they were chosen, then rebuilds the table.
// With chosen A, B and candidates C, A, D, B, removal leaves C, D and the result is A, B, C, D.
void UpgradeCardSelectLayer::selectDone()
{
    for (eng::Object* entry : *chosen_) {
        const std::size_t at = candidates_->indexOf(entry);
        if (at != eng::List::npos) candidates_->removeAt(at);
    }
    // Walks backwards because each insert at 0 pushes the earlier ones down: B goes in first, then
    // A in front of it. A chosen card the candidates lacked is added by this step as well.
    for (std::size_t k = chosen_->size(); k-- > 0;) candidates_->insert(0, chosen_->at(k));
    buildTableView();
}

void UpgradeCardSelectLayer::moveBottom()
{
    if (eng::Node* panel = childByTag(kBottomPanelTag)) {
        panel->run(eng::MoveBy::create(kBottomSeconds, eng::Point(0, -kBottomDrop)));
    }
}

// Picks the first candidate with the guide's card id and stops; without such a card nothing
// changes. Repeating the step does not add the card twice, and the choice counts even when the
// card has no row at present.
void UpgradeCardSelectLayer::guideSelect(eng::Object*)
{
    for (eng::Object* entry : *candidates_) {
        auto* card = static_cast<Card*>(entry);
        if (card->getCardId() != kGuideFoodCard) continue;
        if (!chosen_->contains(card)) chosen_->push(card);
        if (SelectUnitNode* row = rowOf(card); row != nullptr && row->getSelected() != nullptr) {
            row->getSelected()->setVisible(true);
        }
        setLeftEnabled(true);
        updateInfo();
        return;
    }
}

const char* UpgradeCardSelectLayer::textRightMenuItemLabel()
{
    // The text is kept in a member because the returned pointer must outlive this call; it stays
    // valid until the caption is next assigned.
    rightCaption_ = ConfigDataModel::shareConfigDataModel()->getText("menu_8");
    return rightCaption_.c_str();
}

const char* UpgradeCardSelectLayer::textLeftMenuItemLabel()
{
    // Kept in a member for the same reason as the right caption.
    leftCaption_ = ConfigDataModel::shareConfigDataModel()->getText("left_info_2");
    return leftCaption_.c_str();
}

// Switches between adding and dropping the low-star candidates, up to kLowStar. Adding skips
// locked cards and those already chosen; dropping also takes out low-star cards picked by hand.
// Cards of higher stars are left alone both ways.
void UpgradeCardSelectLayer::onClickLeft(eng::Object*)
{
    if (getIsMoving()) return;
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    const bool dropping = upgrade->getIsGetAll();
    for (eng::Object* entry : *candidates_) {
        auto* card = static_cast<Card*>(entry);
        if (CardOrder::starOf(card) > kLowStar) continue;
        if (dropping) {
            chosen_->removeFirst(card);
        } else if (!chosen_->contains(card) && !card->getIsLock()) {
            chosen_->push(card);
        }
    }
    // The direction lives in the model, not in this screen, so the next press does the opposite of
    // this one.
    upgrade->setIsGetAll(!dropping);
    // The marks follow chosen_, which may have changed for many cards at once, so the previous,
    // current and next tables are all reloaded.
    if (TripleTableView* view = getTableView()) {
        view->reloadView(TripleTableView::kPrevTableTag);
        view->reloadView(TripleTableView::kCurTableTag);
        view->reloadView(TripleTableView::kNextTableTag);
    }
    updateInfo();
}

// Recomputes everything that depends on chosen_ and must run after each change to it. It writes
// the gained experience, cost and level to the model, sets isNotEnough_ and then refreshes the
// labels.
void UpgradeCardSelectLayer::updateInfo()
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    std::int64_t foodExp = 0;
    for (eng::Object* entry : *chosen_) {
        auto* card = static_cast<Card*>(entry);
        // A card is worth its base experience plus what it has gathered itself; a card without
        // data counts for the latter alone.
        foodExp += (card->getCardData() != nullptr ? card->getCardData()->getExp() : 0) + card->getCurExp();
    }
    Card* hero = upgrade->getHero();
    // The price is the constant numbered 14 plus starOf(hero), so a value of 2 reads constant 16.
    // Without a hero or a constant the cost is 0.
    ConstantData* price = hero != nullptr ? config->getConstantData(kUnitPriceBase + CardOrder::starOf(hero)) : nullptr;
    // Worked out in 64 bits: a product that overflows 32 bits must not
    // read as affordable.
    const std::int64_t cost = foodExp * (price != nullptr ? price->getConstantNum() : 0);
    int reached = 0;
    const std::int64_t total = foodExp + (hero != nullptr ? hero->getCurExp() : 0);
    if (hero != nullptr) {
        // Searches down from the cap, so the first row that fits is the highest level reached. If
        // levels 2 and 3 needed 100 and 250 in all, a total of 180 would give 2. With no hero or
        // no fitting row the level stays 0.
        for (int level = Card::levelCap(hero->getEvolveStatus()); level >= 1; --level) {
            CardLevelupData* row = config->getCardLevelupData(hero->getCardId(), level);
            if (row != nullptr && total >= row->getAllExp()) {
                reached = level;
                break;
            }
        }
    }
    // The model takes ints, so larger values are held at 2147483647; the silver check and the
    // labels use the full 64-bit figures.
    constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
    upgrade->setGetExp(static_cast<int>(std::min(foodExp, kIntMax)));
    upgrade->setNeedMoney(static_cast<int>(std::min(cost, kIntMax)));
    upgrade->setHeroLevel(reached);
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* asset = role != nullptr ? role->getPlayerAsset() : nullptr;
    // Silver equal to the cost is enough. A missing player or asset counts as 0 silver, so a cost
    // above 0 is then too dear.
    isNotEnough_ = cost > (asset != nullptr ? asset->getSilver() : 0);
    showFigures(foodExp, cost, reached, total);
}

// Reads isNotEnough_ for the cost colour, so updateInfo sets that flag before calling this.
void UpgradeCardSelectLayer::showFigures(std::int64_t foodExp, std::int64_t cost, int reached, std::int64_t total)
{
    Card* hero = UpgradeModel::sharedUpgradeModel()->getHero();
    const int cap = hero != nullptr ? Card::levelCap(hero->getEvolveStatus()) : 0;
    // Below level 5 the hint aims at 5, from 5 on at the cap: a hero reaching 3 is shown the way
    // to 5, one reaching 7 the way to its cap.
    const int milestone = reached < kFirstMilestone ? kFirstMilestone : cap;
    std::int64_t missing = hero != nullptr ? UpgradeHeroSelectLayer::allExp(hero, milestone) - total : 0;
    // Experience beyond the cap would show as negative: 1000 needed and 1200 held gives -200,
    // shown as 0.
    if (milestone == cap && missing < 0) missing = 0;
    setLabel(_allExp, std::to_string(foodExp));
    setLabel(_needMoney, std::to_string(cost));
    // Without a hero both reached and cap are 0; the null check keeps that case from reading
    // "Max".
    setLabel(_heroLevel, reached == cap && hero != nullptr ? std::string("Max") : std::to_string(reached));
    setLabel(_nextExpLabel, eng::text::replaceFirst(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo13),
                                                    "<level>", std::to_string(milestone)));
    setLabel(_nextExp, std::to_string(missing));
    if (_needMoney != nullptr) _needMoney->setColor(isNotEnough_ ? kTooDear : kAffordable);
}

void UpgradeCardSelectLayer::onClickRight(eng::Object*)
{
    if (getIsMoving()) return;
    MainGameController* main = MainGameController::sharedMainGameController();
    // Too little silver ends the press here, before any question about precious cards is asked.
    if (isNotEnough_) {
        if (main != nullptr) main->showAlertBox("alert_info_31", nullptr);
        return;
    }
    for (eng::Object* entry : *chosen_) {
        // One card at or above kPreciousStar is enough to ask, and the loop stops there, so the
        // question appears once however many such cards are chosen. The return leaves the
        // selection unstored until onClickAlertOK runs.
        if (CardOrder::starOf(static_cast<Card*>(entry)) >= kPreciousStar) {
            if (main != nullptr) main->showAlertBox("alert_info_36", 2, this);
            return;
        }
    }
    confirm();
}

void UpgradeCardSelectLayer::onClickAlertOK()
{
    confirm();
}

void UpgradeCardSelectLayer::confirm()
{
    // Stored before the screen change, and as a snapshot, so later edits to chosen_ do not reach
    // the model. An empty choice is stored too and clears the earlier selection.
    UpgradeModel::sharedUpgradeModel()->setSelectList(chosen_->snapshot());
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->setIsBottomWillShow(true);
    changeLayerWithAction("UpgradeMainLayer", "upgradeMainLayer.ccbi");
}
