#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/core/Geometry.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"
#include "util/TripleTableViewDelegate.h"

class SkillBook;
class SkillBookUnitNode;
class TripleTableView;

namespace eng {
class TextLabel;
}

/// The skill screen's book chooser ("skillChooseBookLayer.ccbi"): the
/// stacks the role holds in a paged list (tag 196), the book already
/// chosen first even when its copies have run out; a tap on a row's icon
/// opens the book's information popup, a tap elsewhere on the row chooses
/// or clears it, and the right button takes the chosen book to the
/// preview. Reference-counted; owned by the main scene while it is the
/// current screen.
class SkillChooseBookLayer : public BaseLayer,
                             public eng::NodeLoadedListener,
                             public eng::MemberAssigner,
                             public eng::TableViewDataSource,
                             public eng::TableViewDelegate,
                             public TripleTableViewDelegate,
                             public SwordMenuDelegate {
public:
    static constexpr int kPreviewTag = 1001;

    static SkillChooseBookLayer* create() { return eng::make<SkillChooseBookLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~SkillChooseBookLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The alert that the role holds no books.
    void showNoBooks(float dt);

    /// The chosen book becomes the growth selection's book; to the preview.
    void onClickRight() override;
    const char* textRightMenuItemLabel() override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// On the icon: the book's popup; elsewhere: chooses or clears the book.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;
    /// The books come whole: a new page asks for nothing.
    void loadNextPage(int /*side*/) override {}

    /// Where a touch began (world space), then the paged list's gesture.
    void ccTouchesBegan(const eng::TouchSet& touches) override;
    void ccTouchesMoved(const eng::TouchSet& touches) override;
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    TripleTableView* pagedList() const { return list_; }
    eng::List* books() const { return books_.get(); }
    int total() const { return total_; }
    SkillBook* getChosenBook() const { return chosen_.get(); }
    /// The book row `idx` of `table` shows; null past the list.
    SkillBook* bookAt(eng::TableView* table, int idx) const;

    eng::TextLabel* _noListLabel = nullptr;

private:
    /// The held stacks with copies left, the chosen book first.
    void takeBooks();
    int pageOf(eng::TableView* table) const;
    /// Whether `point` (world space) lies on the row's book icon.
    static bool onIcon(SkillBookUnitNode* row, eng::Point point);
    void showBook(SkillBook* book);
    void choose(SkillBook* book, SkillBookUnitNode* row);
    void setRightEnabled(bool enabled);

    TripleTableView* list_ = nullptr;
    eng::Ref<eng::List> books_;
    eng::Ref<SkillBook> chosen_;
    int total_ = 0;
    eng::Point touchStart_;
    std::string rightCaption_;
};

using SkillChooseBookLayerLoader = eng::LayerLoaderFor<SkillChooseBookLayer>;
