/*
 * Shows the group's cards in a grid and lets a touch move a card into or out of the battle list.
 * Loading takes a snapshot of the card list, initData fills the places from it, and clickTheCard
 * then edits the shared group held by NanbanModel and posts the change. Removals made in the
 * battle grid come back through a second post, which updateAlternativeList answers. Battle list,
 * battle count and marks must move together, as NanbanCardGroupNode reads both list and count.
 */
#include "View/Nanban/NanbanAlternativeGroupNode.h"

#include <utility>

#include "View/Card/CardHeadNode.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/NanbanModel.h"
#include "scenes/BaseController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

NanbanCardGroup* group()
{
    return NanbanModel::sharedNanbanModel()->getNanbanCardGroup();
}

void alert(const char* key)
{
    const std::string text = ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
    if (auto* scene = BaseController::running()) scene->showAlertBox(text.c_str(), nullptr);
}

}  // namespace

NanbanAlternativeGroupNode::~NanbanAlternativeGroupNode()
{
    // Undoes the observe made in onNodeLoaded; a later post would otherwise call into a destroyed
    // node.
    eng::Notifications::shared().forgetAll(this);
}

bool NanbanAlternativeGroupNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name,
                                                           eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    if (bind("_allCardNode", _allCardNode)) return true;
    for (int k = 0; k < kPlaces; ++k) {
        // Layout names count from 1 and the array from 0: k = 0 binds "_card1", k = 14 binds
        // "_card15".
        const std::string member = "_card" + std::to_string(k + 1);
        if (bind(member.c_str(), _card[k])) return true;
    }
    return false;
}

eng::MenuSelector NanbanAlternativeGroupNode::onResolveCCBCCMenuItemSelector(eng::Object* target,
                                                                             const std::string& name)
{
    using Self = NanbanAlternativeGroupNode;
    using Click = void (Self::*)(eng::Object*);
    // A menu selector receives only its sender, so one template instance per place carries the
    // index: "clickTheCard3" runs clickPlace<2>, which calls clickTheCard(2).
    static const std::pair<const char*, Click> kClicks[kPlaces] = {
        {"clickTheCard1", &Self::clickPlace<0>},   {"clickTheCard2", &Self::clickPlace<1>},
        {"clickTheCard3", &Self::clickPlace<2>},   {"clickTheCard4", &Self::clickPlace<3>},
        {"clickTheCard5", &Self::clickPlace<4>},   {"clickTheCard6", &Self::clickPlace<5>},
        {"clickTheCard7", &Self::clickPlace<6>},   {"clickTheCard8", &Self::clickPlace<7>},
        {"clickTheCard9", &Self::clickPlace<8>},   {"clickTheCard10", &Self::clickPlace<9>},
        {"clickTheCard11", &Self::clickPlace<10>}, {"clickTheCard12", &Self::clickPlace<11>},
        {"clickTheCard13", &Self::clickPlace<12>}, {"clickTheCard14", &Self::clickPlace<13>},
        {"clickTheCard15", &Self::clickPlace<14>},
    };
    if (target != static_cast<eng::Object*>(this)) return nullptr;
    for (const auto& [entry, fn] : kClicks) {
        if (name == entry) return static_cast<eng::MenuSelector>(fn);
    }
    return nullptr;
}

void NanbanAlternativeGroupNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    tmpCardList_ = group()->getCardList()->snapshot();
    if (!tmpCardList_->empty()) initData();
    eng::Notifications::shared().observe(this, &NanbanAlternativeGroupNode::doUpdate, kPostNanbanBattleCardOut);
}

CardHeadNode* NanbanAlternativeGroupNode::headAt(int index) const
{
    if (index < 0 || index >= kPlaces || _card[index] == nullptr) return nullptr;
    // Looked up by tag each time, so a place without a head, or with another kind of node under
    // that tag, gives null.
    return dynamic_cast<CardHeadNode*>(_card[index]->childByTag(kHeadTag));
}

void NanbanAlternativeGroupNode::initData()
{
    if (_allCardNode != nullptr && _allCardNode->parent() != nullptr) {
        // The z of -10 puts this node behind siblings of higher z.
        _allCardNode->parent()->reorder(_allCardNode, kBackgroundZ);
    }
    eng::List* battle = group()->getCardBattleList();
    const int count = static_cast<int>(tmpCardList_->size());
    // Cards past the fifteenth get no place.
    for (int k = 0; k < count && k < kPlaces; ++k) {
        eng::Node* place = _card[k];
        if (place == nullptr) continue;
        auto* card = tmpCardList_->at<Card>(static_cast<std::size_t>(k));
        auto* head = eng::LayoutReader().readAs<CardHeadNode>(kHeadLayout);
        if (head == nullptr) {
            eng::log("NanbanAlternativeGroupNode: %s could not be read; the group grid is empty", kHeadLayout);
            return;
        }
        (void)head->initWithCard(card);
        // Emptied only after the new head was read, so a failed read leaves this place as it was.
        place->removeAll();
        const eng::Size size = place->contentSize();
        head->setPosition(size.width / 2, size.height / 2);
        place->add(head, 0, kHeadTag);
        head->setMenuTouchPriority(0);
        // Tested before battle membership, so a dead card still in the battle list gets its label
        // as well as the mark.
        if (card != nullptr && card->getNanbanHp() < 1) {
            head->setMarkVisible(true);
            eng::TextLabel* dead = eng::TextLabel::create(ScreenText::text(kNanbanDead), kFontName, kDeadLabelSize);
            dead->setColor(eng::Rgb{255, 0, 0});
            dead->setPosition(size.width / 2, size.height / 2);
            place->add(dead, 1, kDeadLabelTag);
        } else if (battle->contains(card)) {
            head->setMarkVisible(true);
        }
    }
}

void NanbanAlternativeGroupNode::clickTheCard(int index)
{
    NanbanCardGroup* cards = group();
    if (index < 0 || index >= kPlaces || index >= static_cast<int>(cards->getCardList()->size())) return;
    auto* card = tmpCardList_->at<Card>(static_cast<std::size_t>(index));
    if (card == nullptr) return;
    if (card->getNanbanHp() < 1) {
        alert(kAlertNoticeNanban7);
        return;
    }
    eng::List* battle = cards->getCardBattleList();
    const bool fighting = battle->contains(card);
    const int count = cards->getBattleCount();
    // The limit stops entries only: with ten fighting, a marked card can still leave, while an
    // eleventh is ignored without alert or post.
    if (!fighting && count >= kBattlePlaces) return;
    CardHeadNode* head = headAt(index);
    if (fighting) {
        battle->removeFirst(card);
        cards->setBattleCount(count - 1);
    } else {
        battle->push(card);
        cards->setBattleCount(count + 1);
    }
    // The flag still tells the state before the change, so its negation is the new mark.
    if (head != nullptr) head->setMarkVisible(!fighting);
    // Posted last, so that an observer reading the group finds list and count already in step.
    eng::Notifications::shared().post(kPostNanbanBattleListChanged);
}

void NanbanAlternativeGroupNode::updateAlternativeList()
{
    NanbanCardGroup* cards = group();
    // NanbanCardGroupNode::clickTheCard leaves the removed card here before it posts.
    Card* out = cards->getRemoveCardFromeBattle();
    if (out == nullptr) return;
    const std::size_t at = cards->getCardList()->indexOf(out);
    if (at == eng::List::npos) return;
    if (CardHeadNode* head = headAt(static_cast<int>(at))) head->setMarkVisible(false);
}
