#include "View/Battle/TableCardNode.h"

#include "View/Card/CardNode.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/MemberBinder.h"

bool TableCardNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::string member = "_tableCard" + std::to_string(slot);
        if (bind(member.c_str(), _tableCard[static_cast<std::size_t>(slot)])) return true;
    }
    return false;
}

void TableCardNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    tableCardList_ = eng::List::create();
    minIndex_ = 0;
    maxIndex_ = kShownSlots - 1;
}

void TableCardNode::removeTableCardFromNode(CardNode* widget)
{
    if (widget == nullptr) return;
    widget->setTableNode(nullptr);
    widget->setVisible(false);
    widget->detach();
}

void TableCardNode::removeTableCardFromAll(CardNode* widget)
{
    if (widget == nullptr) return;
    eng::Ref<CardNode> keep(widget);
    removeTableCardFromNode(widget);
    tableCardList_->removeFirst(widget);
}
