#pragma once
#include "View/Pk/PkFightLayer.h"
#include "engine/layout/LayerLoaderFor.h"

/// The robbing screen ("pkRobLayer.ccbi"): the rob targets of the last rob
/// list with their coin and chip marks, the player's coin and chip totals
/// and challenges left, the rob cool-down countdown; a row touch robs
/// (command 418, battle kind 6), first asking to buy a challenge, to clear
/// the rob cool-down, or whether to rob an empty-handed target. The right
/// title button refreshes the list in place. Tutorial picture 4 the first
/// time. Reference-counted; owned by the main scene while it is the
/// current screen.
class PkRobLayer : public PkFightLayer {
public:
    static constexpr int kGuidePictureQX = 122;

    static PkRobLayer* create() { return eng::make<PkRobLayer>(); }
    bool init() { return PkFightLayer::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// "got28": the list shows the new targets, and an alert says so.
    void doRefreshList(eng::Object* sender);

    /// Asks for the rob targets afresh. Ignored while the screen moves.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;

    /// Takes the coin and chip totals the gain after a rob is measured
    /// from, then as the base; kind 1 robs the current friend.
    void onClickAlertOK() override;

    eng::TextLabel* getMoneyLabel() const { return _moneyLabel; }
    eng::TextLabel* getSuipianLabel() const { return _suipianLabel; }
    eng::TextLabel* getNoListLabel() const { return _noListLabel; }

    eng::TextLabel* _moneyLabel = nullptr;
    eng::TextLabel* _suipianLabel = nullptr;
    eng::TextLabel* _noListLabel = nullptr;

protected:
    /// Tutorial picture 4.
    int guidePicture() const override { return 4; }
    int guidePictureQX() const override { return kGuidePictureQX; }
    int coolDownEnd() const override;
    void setCoolDownEnd(int value) override;
    int coolDownKind() const override;
    Friend* rowAt(int idx) const override;
    /// Asks first about a target holding neither coin nor chip; else robs.
    void freeTouch(Friend* player) override;

private:
    void rob(Friend* target);

    std::string rightCaption_;
};

using PkRobLayerLoader = eng::LayerLoaderFor<PkRobLayer>;
