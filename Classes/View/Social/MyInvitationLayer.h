#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/ui/TableView.h"

namespace eng {
class TextLabel;
}  // namespace eng

/// The invitation screen ("myInvitationLayer.ccbi"), a content screen of
/// the main scene that slides in: the role's level, name, search id (the
/// code friends enter on the coupon screen) and server, how many players it
/// invited, and the invitation achievements as goal rows (GoalRow).
/// Touching a claimable row claims it (command 312, `str playerId | i32
/// trophyId`; answer `u8 result`, 0 refused). Return goes to the social
/// page. Reference-counted; owned by the main scene while it is the current
/// screen.
class MyInvitationLayer : public SlideInLayer,
                          public eng::MemberAssigner,
                          public eng::TableViewDataSource,
                          public eng::TableViewDelegate,
                          public SwordMenuDelegate {
public:
    static MyInvitationLayer* create() { return eng::make<MyInvitationLayer>(); }
    bool init();
    ~MyInvitationLayer() override;

    /// Fills the role's labels, lists the achievements, clears the role's
    /// invitation flag and observes the claims' answer.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Claims the touched row when it is claimable (ignored while sliding).
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}

    /// Answer 312: a granted claim marks the achievement claimed, merges the
    /// list again, redraws and alerts.
    void doGetReward(eng::Object* answer);

    /// The rows the table shows: a copy of the model's invitation list.
    eng::List* getRows() const { return rows_.get(); }
    eng::TableView* getTableView() const { return tableView_.get(); }

    eng::TextLabel* _playerLvLabel = nullptr;
    eng::TextLabel* _playerNameLabel = nullptr;
    eng::TextLabel* _playerIdLabel = nullptr;
    eng::TextLabel* _serverNameLabel = nullptr;
    eng::TextLabel* _cntLabel = nullptr;
    eng::TextLabel* _invitationLabel = nullptr;
    eng::TextLabel* _idTextLabel = nullptr;

private:
    void refill();

    eng::Ref<eng::List> rows_;
    eng::WeakRef<eng::TableView> tableView_;
    /// The achievement of the claim in flight; 0 for none.
    int claimedId_ = 0;
};

using MyInvitationLayerLoader = eng::LayerLoaderFor<MyInvitationLayer>;
