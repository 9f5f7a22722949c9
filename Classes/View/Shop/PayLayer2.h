#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/ui/TableView.h"

/// The web top-up list ("payLayer2.ccbi"), a content screen of the main
/// scene that slides in: one row per text of "pay2_list"; a row asks before
/// sending its kTopUpAmounts amount (9913), whose answer's page is opened
/// in the browser when it is https. Title bar: Return to the shop hub.
/// Reference-counted; owned by the main scene while it is the current screen.
class PayLayer2 : public SlideInLayer,
                  public eng::TableViewDataSource,
                  public eng::TableViewDelegate,
                  public AlertBoxDelegate,
                  public SwordMenuDelegate {
public:
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// The amount of each row by index; rows beyond have none.
    static constexpr int kTopUpAmounts[] = {10, 50, 150, 300, 350, 400, 450, 500, 1000, 1150, 2000, 3000, 5000};

    static PayLayer2* create() { return eng::make<PayLayer2>(); }
    ~PayLayer2() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Asks about the row's amount; rows without one do nothing.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Request 9913 with the chosen amount.
    void onClickAlertOK() override;
    /// Answer 9913: the page opened when the result is not 0 and it is https.
    void doBuyDone(eng::Object* body);

    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}

    int getOptionCount() const { return optionCount_; }
    int getChosenAmount() const { return chosenAmount_; }
    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    eng::Ref<eng::List> options_;
    int optionCount_ = 0;
    int chosenAmount_ = 0;
    eng::WeakRef<eng::TableView> tableView_;
};

using PayLayer2Loader = eng::LayerLoaderFor<PayLayer2>;
