#pragma once
#include <array>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng
class BattleLayer;
class Card;
class CardNode;

/// One side's row of played cards on the battle table
/// ("tableCardNode.ccbi"): the card widgets in table order, and the fixed
/// spot of each of the fifteen slots marked in the layout. At most five
/// slots show at once. Reference-counted; owned by its holder node on the
/// battle screen, which it refers to without retaining.
class TableCardNode : public eng::Node,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver,
                      public eng::NodeLoadedListener {
public:
    /// Slots marked in the layout (`_tableCard0` to `_tableCard14`).
    static constexpr int kSlotCount = 15;
    /// Slots shown at once.
    static constexpr int kShownSlots = 5;

    static TableCardNode* create() { return eng::make<TableCardNode>(); }
    bool init() { return eng::Node::init(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Seconds of every move, scale and slide on the row.
    static constexpr float kMoveSeconds = 0.2f;
    /// How far the row slides per slot beyond the first window.
    static constexpr float kSlotWidth = 64;

    /// A table view of `card` ("cardNode.ccbi", scale 0.8, this row), kept
    /// as its `tableCardNext` when `next`, else as its `tableCard`; null
    /// when the layout cannot be read. Not yet on the row.
    CardNode* genTableCard(Card* card, bool next);
    /// Where the slot after the last card is (slot 0 on an empty row).
    eng::Point getEmptyPos() const;
    /// Registers the card's newest table view: hidden, its target the
    /// empty slot, appended to the table list with its list index.
    void processCardPosInfo(Card* card);
    /// The lay-down of the card's table view from `from` (row space) to its
    /// target, with the row slide when `moveTable`; run by the caller.
    eng::Action* putCardOnTableActionOnly(Card* card, eng::Point from, bool moveTable);
    /// A new table view at `from`, registered, then its lay-down.
    eng::Action* putCardOnTableActionFromPos(Card* card, eng::Point from, bool moveTable);
    /// As putCardOnTableActionFromPos, from the card's hand view for a
    /// fighting card, else from the zero point.
    eng::Action* putCardOnTableAction(Card* card, bool moveTable);
    /// Runs putCardOnTableAction on this row; returns its seconds.
    float putCardOnTable(Card* card, bool moveTable);
    /// A resumed table card: registered and shown in its slot at once.
    void putCardOnTableNoAction(Card* card);
    /// The take-back of a card chosen this turn to its hand place: it
    /// leaves the list now and the row node once it has flown back.
    eng::Action* putCardOffTable(Card* card);
    /// Moves of the chosen cards (status 1) to the slots of their list
    /// indexes (target and slot set now); empty when none is chosen.
    eng::List* reorderTableCard4Choose();
    /// Closes the gaps at once; 0.2 when a card moves, else 0.
    float reorderTableCard();
    /// The row position that shows slot `index`; the shown window and the
    /// cards' `isShow` follow it.
    eng::Point calcTargetPos(int index);
    /// The row's slide to show slot `index`; run by the caller.
    eng::Action* getMoveTargetAction(int index);
    /// Slides the row to show slot `index`: 0.2, or 0 when already there.
    float posTable(int index);
    /// Appends the row to a turn request: i16 count, then each card's
    /// player card id as a length-prefixed string.
    void readyTableCardData(std::string& body) const;
    /// The card under a touch (world point) at full scale, else null.
    CardNode* clickCard(eng::Point world) const;
    /// Where slot `index` lies on the row. Slots past the last marker
    /// continue its spacing, so no card is ever dropped off the row.
    eng::Point slotPosition(int index) const;

    /// Clears the widget's row, hides it and takes it off this node; it
    /// stays in the table list.
    void removeTableCardFromNode(CardNode* widget);
    /// removeTableCardFromNode and out of the table list; nothing for null.
    void removeTableCardFromAll(CardNode* widget);

    /// The cards on this row (CardNode), index = table slot.
    virtual eng::List* getTableCardList() const { return tableCardList_.get(); }
    /// The battle screen, set by it after loading (not retained).
    virtual BattleLayer* getBattleLayer() const { return battleLayer_; }
    virtual void setBattleLayer(BattleLayer* value) { battleLayer_ = value; }
    /// First and last shown slot (0 and 4 after loading).
    virtual int getMinIndex() const { return minIndex_; }
    virtual void setMinIndex(int value) { minIndex_ = value; }
    virtual int getMaxIndex() const { return maxIndex_; }
    virtual void setMaxIndex(int value) { maxIndex_ = value; }

    /// The slot markers; only their positions are read.
    std::array<eng::Sprite*, kSlotCount> _tableCard{};

private:
    /// The row's parent space point of `local` in `from`'s space.
    eng::Point inParentSpace(const eng::Node* from, eng::Point local) const;

    eng::Ref<eng::List> tableCardList_;
    BattleLayer* battleLayer_ = nullptr;
    int minIndex_ = 0;
    int maxIndex_ = kShownSlots - 1;
};

using TableCardNodeLoader = eng::NodeLoaderFor<TableCardNode>;
