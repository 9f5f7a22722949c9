#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/ui/TableView.h"
#include "util/TripleTableViewDelegate.h"

class SkillBook;
class TripleTableView;

namespace eng {
class TextLabel;
}

/// The skill books the role holds ("skillBookLayer.ccbi"), a content screen
/// of the main scene that slides in: one row per stack with copies left, in
/// pages of 20 (paged list, tag 196); a touched row opens the book's
/// information popup. The title bar's two bulk actions (182, 184), each
/// behind a confirmation, have no captions, so the bar does not offer them;
/// the rewards of this screen's own action arrive as "got4" and open the
/// reward popup, and the fresh book list ("got58") shows from page 1. Tutorial
/// picture 12 the first time books are listed. Reference-counted; owned by
/// the main scene while it is the current screen.
class SkillBookLayer : public SlideInLayer,
                       public eng::MemberAssigner,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate,
                       public SwordMenuDelegate,
                       public AlertBoxDelegate,
                       public TripleTableViewDelegate {
public:
    /// The bulk action waiting on its confirmation.
    enum class Pending { kNone, kLeft, kRight };
    static constexpr int kHelpTopic = 26;
    static constexpr int kTitleEntry = 5;
    static constexpr int kTitleButtonEntry = 3;
    static constexpr int kGuidePicture = 12;

    static SkillBookLayer* create() { return eng::make<SkillBookLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~SkillBookLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The alert that the role holds no books.
    void showNoBooks(float dt);
    /// "got58": the stacks with copies left, again, from page 1.
    void reset(eng::Object* posted = nullptr);
    /// "got4": the reward popup, only for the answer to this screen's own
    /// action (another grant is not this screen's to title).
    void doGotRewards(eng::Object* posted);
    /// The books come whole: a new page asks for nothing.
    void loadNextPage(int side) override;

    // Title bar: no captions, so neither action is offered.
    void onClickLeft() override;
    void onClickRight() override;
    int onClickHelp() override { return kHelpTopic; }
    const char* textRightMenuItemLabel() override { return nullptr; }
    /// The confirmed action's request (182 left, 184 right).
    void onClickAlertOK() override;
    void onClickAlertCancel() override { pending_ = Pending::kNone; }

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// The book's information popup on the main scene.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    // The screen takes every touch for the paged list.
    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    TripleTableView* pagedList() const { return list_; }
    eng::List* books() const { return books_.get(); }
    int total() const { return total_; }
    Pending pending() const { return pending_; }
    /// Whether a "got4" now would be the answer to this screen's action.
    bool awaitsRewards() const { return awaitsRewards_; }
    /// The book row `idx` of `table` shows; null past the list.
    SkillBook* bookAt(eng::TableView* table, int idx) const;

    eng::TextLabel* _noListLabel = nullptr;

protected:
    /// Picture 12 only with books listed.
    int guidePicture() const override { return total_ > 0 ? kGuidePicture : 0; }

private:
    /// The model's stacks with copies left, copied.
    void takeBooks();
    int pageOf(eng::TableView* table) const;

    TripleTableView* list_ = nullptr;
    eng::Ref<eng::List> books_;
    int total_ = 0;
    Pending pending_ = Pending::kNone;
    bool awaitsRewards_ = false;
};

using SkillBookLayerLoader = eng::LayerLoaderFor<SkillBookLayer>;
