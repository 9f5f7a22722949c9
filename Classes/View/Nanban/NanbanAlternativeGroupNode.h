#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"

class CardHeadNode;

/// The group grid of the Nanban group screen
/// ("nanbanAlternativeGroupNode.ccbi"): fifteen places showing every card
/// of the group, the fighting ones marked and the dead ones marked and
/// labelled. A touch on a living card puts it into the battle list or takes
/// it out (at most ten fight) and tells the battle grid
/// ("update_nanban_1"); the battle grid's removals ("update_nanban_2")
/// clear the mark here. Works on the model's group. Reference-counted;
/// owned by its screen.
class NanbanAlternativeGroupNode : public eng::Node,
                                   public eng::MemberAssigner,
                                   public eng::SelectorResolver,
                                   public eng::NodeLoadedListener {
public:
    static constexpr int kPlaces = 15;
    /// The most cards that fight.
    static constexpr int kBattlePlaces = 10;
    static constexpr int kHeadTag = 222;
    static constexpr int kDeadLabelTag = 223;
    static constexpr int kBackgroundZ = -10;
    static constexpr float kDeadLabelSize = 12;
    static constexpr const char* kHeadLayout = "cardHeadNode.ccbi";

    static NanbanAlternativeGroupNode* create() { return eng::make<NanbanAlternativeGroupNode>(); }
    bool init() { return eng::Node::init(); }
    ~NanbanAlternativeGroupNode() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// One head per card of TmpCardList: dead ones marked and labelled,
    /// living battle cards marked.
    void initData();
    /// Place `index` (0 to 14): a living card enters or leaves the battle
    /// list; a dead one is refused with "alert_notice_nanban_7".
    void clickTheCard(int index);
    /// Clears the mark of the card the battle grid took out.
    void updateAlternativeList();

    /// The group's cards as they stood when the grid loaded.
    eng::List* getTmpCardList() const { return tmpCardList_.get(); }
    /// The head shown in place `index`, or null.
    CardHeadNode* headAt(int index) const;

    eng::Node* _card[kPlaces] = {};
    eng::Node* _allCardNode = nullptr;

private:
    template <int Index>
    void clickPlace(eng::Object*)
    {
        clickTheCard(Index);
    }
    void doUpdate(eng::Object*) { updateAlternativeList(); }

    eng::Ref<eng::List> tmpCardList_ = eng::List::create();
};

using NanbanAlternativeGroupNodeLoader = eng::NodeLoaderFor<NanbanAlternativeGroupNode>;
