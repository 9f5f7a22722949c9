#pragma once
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

/// The social page ("socialLayer.ccbi"), a content screen of the main scene
/// that slides in: five entries (friend requests and search, friends, the
/// mailbox, trophies, coupons), each with its "new" badge from the role's
/// flags. An entry whose list must be fetched first asks for it; the page
/// switches when the list's notification arrives, whoever asked. Title bar:
/// Return to the hub, help entry 9. Reference-counted; owned by the main
/// scene while it is the current screen.
class SocialLayer : public BaseLayer,
                    public eng::NodeLoadedListener,
                    public eng::TableViewDataSource,
                    public eng::TableViewDelegate,
                    public SwordMenuDelegate {
public:
    /// The entry kinds; the page shows kRequests, then the kinds of its order.
    enum Kind { kRequests = 0, kFriends, kMailbox, kTrophies, kShare, kCoupon, kInvitations };
    static constexpr int kRowCount = 5;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    static constexpr int kHelpId = 9;
    /// The row whose count label "got44" rewrites.
    static constexpr int kShareCountRow = 4;

    static SocialLayer* create() { return eng::make<SocialLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~SocialLayer() override;

    /// The kind shown at row `idx`.
    static int kindAt(int idx);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The row's entry: a screen at once, or a request whose answer switches.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// Runs the action of entry `kind` (any of the seven).
    void touchKind(int kind);

    /// "got44": the share count anew, written into row 4's count label.
    void resetSysCnt(eng::Object* posted);

    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}
    int onClickHelp() override { return kHelpId; }

    int getShareCount() const { return shareCount_; }
    eng::TableView* getTableView() const { return tableView_.get(); }

private:
    static int countShares();
    void switchTo(const char* name, const char* ccbi);
    void openFriends(eng::Object* posted);
    void openRequests(eng::Object* posted);
    void openMailbox(eng::Object* posted);
    void openTrophies(eng::Object* posted);
    void openInvitations(eng::Object* posted);
    void share();

    int shareCount_ = 0;
    eng::WeakRef<eng::TableView> tableView_;
};

using SocialLayerLoader = eng::LayerLoaderFor<SocialLayer>;
