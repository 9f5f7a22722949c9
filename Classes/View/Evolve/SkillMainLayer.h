#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableView.h"
#include "models/CardSkillData.h"

class Card;
class SkillUnitNode;

namespace eng {
class Menu;
class MenuItem;
}  // namespace eng

/// The skills of a chosen card ("skillMainLayer.ccbi"): one slot per skill
/// the card may hold (3 unevolved, 4 evolved), each with a note on what can
/// be done with it; the right button learns into an empty slot or upgrades
/// the chosen skill, the left one replaces it, the title menu opens the
/// skill books. The choice goes into the growth selection before the next
/// screen opens, after the owned books arrived when none were held. A
/// content screen of the main scene that slides in. Reference-counted;
/// owned by the main scene while it is the current screen.
class SkillMainLayer : public SlideInLayer,
                       public eng::MemberAssigner,
                       public eng::SelectorResolver,
                       public SwordMenuDelegate,
                       public TitleMenuDelegate,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate {
public:
    static constexpr int kHelpTopic = 24;
    static constexpr float kRowWidth = 320;
    static constexpr float kRowHeight = 55;
    /// What the list leaves to the rest of the screen.
    static constexpr float kListHeightLess = 95;
    /// Cells whose marks a touch clears.
    static constexpr int kMarkedCells = 20;
    /// Where the next screen goes once the books are held.
    enum class Target { kNone = 0, kSkillBooks = 1, kChooseBook = 2, kPreview = 3 };

    static SkillMainLayer* create() { return eng::make<SkillMainLayer>(); }
    ~SkillMainLayer() override;

    /// Slots a card of evolve status `status` has: 3 at 0, 4 at 1 to 3, else 0.
    static int slotCount(int status);
    /// The card is evolved and the next level of `skill` exists and asks no
    /// more than the card's evolve status.
    static bool isUpgradable(const Card* hero, const CardSkillData* skill);
    /// Slot `index` may be replaced: past the first three, or always once
    /// the player may reset all four.
    static bool isReplaceable(int index);
    /// The slot state (a SkillUnitNode state) of `skill` in slot `index`.
    static int slotState(const Card* hero, const CardSkillData* skill, int index);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    int numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableCell* tableCellAtIndex(eng::TableView* table, int idx) override;
    /// Selects or clears a slot and sets the two buttons for it.
    void tableCellTouched(eng::TableView* table, eng::TableCell* cell) override;

    /// The hero chooser.
    void onClickHero(eng::Object* sender);
    /// The hero's card detail.
    void onClickInfo(eng::Object* sender);
    /// Learn into the empty slot, or upgrade the chosen skill.
    void onClickRight() override;
    /// Replace the chosen skill.
    void onClickLeft() override;
    /// The title menu's entry: the skill books.
    void menuDelegate(int tag) override;
    int onClickHelp() override { return kHelpTopic; }
    const char* textRightMenuItemLabel() override;
    const char* textLeftMenuItemLabel() override;

    /// "got58": the screen of the target mode.
    void changeLayerToSkillBook(eng::Object* posted);
    /// "got1014": the preview.
    void doGetSkillTypeChoose(eng::Object* posted);

    int getSlotCount() const { return slotCount_; }
    eng::List* getSkillList() const { return skillList_.get(); }
    CardSkillData* getSelectedSkill() const { return selected_.get(); }
    bool getIsNewSlotSelected() const { return newSlot_; }
    Target getTarget() const { return target_; }
    eng::TableView* getTableView() const { return tableView_.get(); }
    /// The slot row shown in cell `idx`, or null when the cell is not shown.
    SkillUnitNode* rowAt(int idx) const;

    eng::Node* _node = nullptr;
    eng::Menu* _infoMenu = nullptr;
    eng::MenuItem* _infoBtn = nullptr;

private:
    void setButtons(bool right, bool left);
    void hideMarks();
    void goTo(Target target);
    void switchToTarget();

    int slotCount_ = 0;
    eng::Ref<eng::List> skillList_;
    eng::Ref<CardSkillData> selected_;
    bool newSlot_ = false;
    Target target_ = Target::kNone;
    eng::WeakRef<eng::TableView> tableView_;
    std::string rightCaption_;
    std::string leftCaption_;
};

using SkillMainLayerLoader = eng::LayerLoaderFor<SkillMainLayer>;
