#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/ui/TableView.h"
#include "models/Fragment.h"

namespace eng {
class TextLabel;
}  // namespace eng

/// The role's hero fragments ("fragmentLayer.ccbi") with the counts of the
/// two generic fragments. A row touch offers the exchange for the hero when
/// the role has enough of both kinds, else says what is missing; OK sends
/// 112, and the hero obtained shows on the reward card screen, which
/// returns here. Rows take no touch while the screen slides.
/// Reference-counted; owned by the main scene while it is the current screen.
class FragmentLayer : public SlideInLayer,
                      public eng::MemberAssigner,
                      public eng::TableViewDataSource,
                      public eng::TableViewDelegate,
                      public AlertBoxDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// How much less the table is than the standard list: room for the counts.
    static constexpr float kHeightLess = 45;
    /// The generic fragment an exchange may take instead of 10001.
    static constexpr int kFiveStarGeneric = 10002;
    /// The reward card screen's source marker of a hero from fragments.
    static constexpr int kCardSourceMarker = 10000;

    static FragmentLayer* create() { return eng::make<FragmentLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~FragmentLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The exchange offer, or what is missing.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Exchanges the fragment asked about (112).
    void onClickAlertOK() override;

    /// The exchange's answer (`u8 done | i32 card id`): the fragments spent
    /// and the hero shown.
    void doGotFragment(eng::Object* answer);
    /// Return: the all-rewards page's mark is spent once it led the way back.
    void doTitleReturn(eng::Object* sender);

    /// The fragment last touched; null until one.
    Fragment* getCurFragment() const { return curFragment_.get(); }
    void setCurFragment(Fragment* fragment);
    /// The table (tag 195); null before the layout has loaded.
    eng::TableView* table() const { return table_; }

    // Layout members: the counts of the generic fragments 10001 and 10002.
    eng::TextLabel* _cnt4Label = nullptr;
    eng::TextLabel* _cnt5Label = nullptr;

private:
    eng::Ref<Fragment> curFragment_;
    eng::TableView* table_ = nullptr;
    // Kept until Return so that the reward card screen's way back here still leads on there.
    bool backToAllRewards_ = false;
};

using FragmentLayerLoader = eng::LayerLoaderFor<FragmentLayer>;
