#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"

/// The battle grid of the Nanban group screen ("nanbanCardGroupNode.ccbi"):
/// ten places showing the heads of the group's battle cards in battle
/// order. A touch on a filled place takes that card out of the battle list
/// and tells the group grid ("update_nanban_2"); the group grid's changes
/// ("update_nanban_1") redraw it. Works on the model's group.
/// Reference-counted; owned by its screen.
class NanbanCardGroupNode : public eng::Node,
                            public eng::MemberAssigner,
                            public eng::SelectorResolver,
                            public eng::NodeLoadedListener {
public:
    static constexpr int kPlaces = 10;
    static constexpr const char* kHeadLayout = "cardHeadNode.ccbi";

    static NanbanCardGroupNode* create() { return eng::make<NanbanCardGroupNode>(); }
    bool init() { return eng::Node::init(); }
    ~NanbanCardGroupNode() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Appends the group's first BattleCount battle cards to the cards shown.
    void initCardList();
    /// One head per card shown; the places filled before and now empty are cleared.
    void showCardList();
    /// The cards shown read anew from the group, then drawn.
    void updateCardList();
    /// Place `index` (0 to 9): its battle card leaves the battle list.
    void clickTheCard(int index);

    /// The cards shown, in battle order.
    eng::List* getCardHeadGroupList() const { return cardHeadGroupList_.get(); }
    /// How many places the last redraw filled.
    int getShownCount() const { return shownCount_; }

    eng::Node* _tableCard[kPlaces] = {};

private:
    template <int Index>
    void clickPlace(eng::Object*)
    {
        clickTheCard(Index);
    }
    void doUpdate(eng::Object*) { updateCardList(); }

    eng::Ref<eng::List> cardHeadGroupList_ = eng::List::create();
    int shownCount_ = 0;
};

using NanbanCardGroupNodeLoader = eng::NodeLoaderFor<NanbanCardGroupNode>;
