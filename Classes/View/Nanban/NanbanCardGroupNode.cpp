/*
 * Shows the battle list as card heads and takes a card out when its place is touched.
 * cardHeadGroupList_ is a working copy that initCardList fills from the shared group and
 * showCardList draws, while shownCount_ remembers how many places were filled so that a shorter
 * list can clear the rest. updateCardList empties the copy and repeats both steps.
 */
#include "View/Nanban/NanbanCardGroupNode.h"

#include <utility>

#include "View/Card/CardHeadNode.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/ModelPosts.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/NanbanModel.h"
#include "util/CcbLoaderUtil.h"

namespace {

NanbanCardGroup* group()
{
    return NanbanModel::sharedNanbanModel()->getNanbanCardGroup();
}

/// Puts `head` centred into `place`, replacing what the place held.
void fillPlace(eng::Node* place, eng::Node* head)
{
    place->removeAll();
    const eng::Size size = place->contentSize();
    head->setPosition(size.width / 2, size.height / 2);
    place->add(head);
}

}  // namespace

NanbanCardGroupNode::~NanbanCardGroupNode()
{
    // Pairs with the observe in onNodeLoaded; without it a post after destruction would reach a
    // freed node.
    eng::Notifications::shared().forgetAll(this);
}

bool NanbanCardGroupNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    for (int k = 0; k < kPlaces; ++k) {
        // Names here count from 0, as the array does: place 9 is "_tableCard9".
        const std::string member = "_tableCard" + std::to_string(k);
        if (bind(member.c_str(), _tableCard[k])) return true;
    }
    return false;
}

eng::MenuSelector NanbanCardGroupNode::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    using Click = void (NanbanCardGroupNode::*)(eng::Object*);
    static const std::pair<const char*, Click> kClicks[kPlaces] = {
        {"clickTheCard0", &NanbanCardGroupNode::clickPlace<0>}, {"clickTheCard1", &NanbanCardGroupNode::clickPlace<1>},
        {"clickTheCard2", &NanbanCardGroupNode::clickPlace<2>}, {"clickTheCard3", &NanbanCardGroupNode::clickPlace<3>},
        {"clickTheCard4", &NanbanCardGroupNode::clickPlace<4>}, {"clickTheCard5", &NanbanCardGroupNode::clickPlace<5>},
        {"clickTheCard6", &NanbanCardGroupNode::clickPlace<6>}, {"clickTheCard7", &NanbanCardGroupNode::clickPlace<7>},
        {"clickTheCard8", &NanbanCardGroupNode::clickPlace<8>}, {"clickTheCard9", &NanbanCardGroupNode::clickPlace<9>},
    };
    if (target != static_cast<eng::Object*>(this)) return nullptr;
    for (const auto& [entry, fn] : kClicks) {
        if (name == entry) return static_cast<eng::MenuSelector>(fn);
    }
    return nullptr;
}

void NanbanCardGroupNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    cardHeadGroupList_ = eng::List::create();
    shownCount_ = 0;
    NanbanCardGroup* cards = group();
    if (cards->getBattleCount() > 0 && !cards->getCardList()->empty()) {
        initCardList();
        showCardList();
    }
    // Registered even when nothing was drawn, so a grid that starts empty still hears of the first
    // card put in.
    eng::Notifications::shared().observe(this, &NanbanCardGroupNode::doUpdate, kPostNanbanBattleListChanged);
}

void NanbanCardGroupNode::initCardList()
{
    NanbanCardGroup* cards = group();
    eng::List* battle = cards->getCardBattleList();
    // Both bounds count: with 6 listed and a battle count of 4 only the first 4 are copied, and a
    // count above the size cannot run past the end.
    for (std::size_t k = 0; k < battle->size() && static_cast<int>(k) < cards->getBattleCount(); ++k) {
        cardHeadGroupList_->push(battle->at(k));
    }
}

void NanbanCardGroupNode::showCardList()
{
    const int count = static_cast<int>(cardHeadGroupList_->size());
    for (int k = 0; k < count && k < kPlaces; ++k) {
        if (_tableCard[k] == nullptr) continue;
        auto* head = eng::LayoutReader().readAs<CardHeadNode>(kHeadLayout);
        if (head == nullptr) {
            eng::log("NanbanCardGroupNode: %s could not be read; the battle grid is empty", kHeadLayout);
            return;
        }
        (void)head->initWithCard(cardHeadGroupList_->at<Card>(static_cast<std::size_t>(k)));
        fillPlace(_tableCard[k], head);
        head->setMenuTouchPriority(0);
    }
    // Clears the places a shorter list no longer reaches: after 5 heads and now 4, only place 4 is
    // emptied.
    for (int k = count; k < shownCount_ && k < kPlaces; ++k) {
        if (_tableCard[k] != nullptr) _tableCard[k]->removeAll();
    }
    shownCount_ = count;
}

void NanbanCardGroupNode::updateCardList()
{
    // initCardList only appends, so without this clear the old cards would stay in front of the
    // new ones.
    cardHeadGroupList_->clear();
    initCardList();
    showCardList();
}

void NanbanCardGroupNode::clickTheCard(int index)
{
    NanbanCardGroup* cards = group();
    const int battle = cards->getBattleCount();
    if (index < 0 || index >= kPlaces || index >= battle || battle > kPlaces) return;
    eng::List* list = cards->getCardBattleList();
    if (static_cast<std::size_t>(index) >= list->size()) return;
    auto* card = list->at<Card>(static_cast<std::size_t>(index));
    // Stored before the post below, because updateAlternativeList reads it from the group to find
    // the head whose mark to clear.
    cards->setRemoveCardFromeBattle(card);
    list->removeAt(static_cast<std::size_t>(index));
    // List and count drop together before the redraw: removing index 2 of 5 moves cards 3 and 4 to
    // places 2 and 3, and place 4 empties.
    cards->setBattleCount(battle - 1);
    updateCardList();
    eng::Notifications::shared().post(kPostNanbanBattleCardOut);
}
