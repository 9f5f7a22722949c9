#pragma once
#include <array>
#include <string>

#include "engine/core/List.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}
class BattleLayer;
class CardNode;

/// One side's row of played cards on the battle table
/// ("tableCardNode.ccbi"): the card widgets in table order, and the fixed
/// spot of each of the fifteen slots marked in the layout. At most five
/// slots show at once. Reference-counted; owned by its placeholder on the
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
    eng::Ref<eng::List> tableCardList_;
    BattleLayer* battleLayer_ = nullptr;
    int minIndex_ = 0;
    int maxIndex_ = kShownSlots - 1;
};

using TableCardNodeLoader = eng::NodeLoaderFor<TableCardNode>;
