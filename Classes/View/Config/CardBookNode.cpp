/*
 * Builds one row of card heads and finds the head under a tap by its rectangle. The node's
 * children are the row itself: their order gives the index headAt uses, and click walks the same
 * children. Masking is decided while the row is built, so a later change of the session's lit
 * cards needs another initWithCardArr.
 */
#include "View/Config/CardBookNode.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/layout/LayoutReader.h"
#include "models/CardData.h"
#include "models/MainGameModel.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"

bool CardBookNode::initWithCardArr(eng::List* cards)
{
    // Clearing first lets a reused table cell be filled again; a null list therefore leaves the
    // row empty.
    removeAll();
    if (cards == nullptr) return true;
    eng::Map* lit = MainGameModel::sharedMainGameModel()->getLightCardDict();
    int index = 0;
    for (eng::Object* entry : *cards) {
        if (index == kHeadsPerRow) break;
        auto* data = dynamic_cast<CardData*>(entry);
        auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
        if (head == nullptr) {
            eng::log("CardBookNode: cardHeadNode.ccbi could not be read; the row stops at head %d", index);
            break;
        }
        // Without a lit map, or for an entry that is no CardData, the head is masked rather than
        // skipped.
        const bool masked = data == nullptr || lit == nullptr || !lit->has(data->getCardId());
        (void)head->init4CardBook(data, masked);
        // Index 2, for example, stands at x = 36 + 62 * 2 = 160.
        head->setPosition(
            eng::Point(kFirstHeadX + kHeadSpacing * static_cast<float>(index), head->contentSize().height / 2));
        add(head);
        ++index;
    }
    return true;
}

CardHeadNode* CardBookNode::headAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= children().size()) return nullptr;
    return dynamic_cast<CardHeadNode*>(children()[static_cast<std::size_t>(index)]);
}

void CardBookNode::click(eng::Point point)
{
    // The heads' rectangles are in this node's space, so the world point must be converted before
    // the test.
    const eng::Point local = worldToLocal(point);
    BaseController* scene = BaseController::running();
    if (scene == nullptr) return;
    for (eng::Node* child : children()) {
        auto* head = dynamic_cast<CardHeadNode*>(child);
        if (head == nullptr || !head->rectInParent().contains(local)) continue;
        if (head->getIsMaskInBook()) {
            scene->showAlertBox(kAlertInfo65, nullptr);
        } else {
            scene->showCardDetailData(head->getCardData());
        }
    }
}
