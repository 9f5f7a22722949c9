/*
 * Shows the menu in a table and turns the touched row into an action. On load the names and
 * descriptions are copied and trimmed to the visible rows, and only then is the table added, with
 * this layer as its source and delegate. A touch goes through actionAt to an Action, which run
 * carries out by opening a screen or by asking a model for a list; in the second case a
 * changeLayerTo handler makes the switch. Row arrays and trimmed texts are matched by index alone,
 * so a change to one needs the same change to the other.
 */
#include "View/Evolve/EvolveListLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Stage/StageUnitNode.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/DeputyModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/PropModel.h"
#include "models/UpgradeModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/TextValue.h"

namespace {

using Action = EvolveListLayer::Action;

// Rows by index; with evil closed its row and the never-shown third entry
// are gone, so the rest move up two and the deputies have no row.
constexpr Action kRowsEvilOpen[] = {Action::kEvolve,          Action::kEvil,           Action::kSkills,
                                    Action::kSkillExtraction, Action::kSkillBooks,     Action::kEquipmentFragments,
                                    Action::kEquipmentMode1,  Action::kEquipmentMode2, Action::kDeputies};
constexpr Action kRowsEvilClosed[] = {Action::kEvolve,
                                      Action::kSkills,
                                      Action::kSkillExtraction,
                                      Action::kSkillBooks,
                                      Action::kEquipmentFragments,
                                      Action::kEquipmentMode1,
                                      Action::kEquipmentMode2};
// Text-table entries: 1 evil, 2 a row never shown.
constexpr int kEvilEntry = 1;
constexpr int kHiddenEntry = 2;
// Values for PropModel's type, set before a list is requested. They share their names with
// actions, which stay distinct because Action is a scoped enum.
constexpr int kEquipmentFragments = 0;
constexpr int kEquipmentMode1 = 1;
constexpr int kEquipmentMode2 = 2;

// A null source gives an empty copy, so callers need no null check. Only the list is new: its
// entries are the source's own objects, which may be dropped from the copy but not edited.
eng::List* copyOf(eng::List* texts)
{
    eng::List* copy = eng::List::create();
    for (std::size_t i = 0; texts != nullptr && i < texts->size(); ++i) copy->push(texts->at(i));
    return copy;
}

// Runs on names and descriptions with the same flag, so that an index means the same row in both.
// From 10 entries, evil open drops 2 and 9 and leaves 8 rows; evil closed drops 1 as well and
// leaves 7. The size checks let a short list through without removing past its end.
void removeEntries(eng::List* texts, bool evilOpen)
{
    // Counted before any removal: the hidden entry first keeps the evil one's index.
    if (texts->size() > kHiddenEntry) texts->removeAt(kHiddenEntry);
    if (!evilOpen && texts->size() > kEvilEntry) texts->removeAt(kEvilEntry);
    // The last entry goes whether evil is open or not; its index is taken after the other removals
    // have shortened the list.
    if (!texts->empty()) texts->removeAt(texts->size() - 1);
}

}  // namespace

EvolveListLayer::~EvolveListLayer()
{
    // The centre holds handlers bound to this object, so they must go before it does, or a later
    // post would call into a destroyed layer.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

// The flag picks the array as well as the bound: index 1 is kEvil when open but kSkills when
// closed, and index 8 is kDeputies when open but kNone when closed.
EvolveListLayer::Action EvolveListLayer::actionAt(int idx, bool evilOpen)
{
    const Action* rows = evilOpen ? kRowsEvilOpen : kRowsEvilClosed;
    const int count =
        evilOpen ? static_cast<int>(std::size(kRowsEvilOpen)) : static_cast<int>(std::size(kRowsEvilClosed));
    return idx >= 0 && idx < count ? rows[idx] : Action::kNone;
}

void EvolveListLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // The menu has no title buttons of its own.
    ScreenTitle::setUp(nullptr, ConfigDataModel::shareConfigDataModel()->getText(kTitleEvolve), "HomeLayer",
                       "homeLayer.ccbi");
    // Must come before the table is added, since the table takes its row count and texts from this
    // layer.
    buildRows();
    tableView_ = ScreenList::addTo(this, this, this, 0, -1);
    loadLayerWithAction();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &EvolveListLayer::changeLayerToSkillBook, kPostSkillBookList);
    centre.observe(this, &EvolveListLayer::changeLayerToEquip, kPostEquipList);
    centre.observe(this, &EvolveListLayer::changeLayerToEquipSplit, kPostEquipSplitList);
    centre.observe(this, &EvolveListLayer::changeLayerToDeputy, kPostDeputyView);
}

void EvolveListLayer::buildRows()
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // Copies: trimming never changes the text table.
    rowNames_ = copyOf(config->getEvolveList());
    rowDescs_ = copyOf(config->getEvolveDescList());
    const bool evilOpen = MainGameModel::sharedMainGameModel()->getIsEvilOpen();
    removeEntries(rowNames_.get(), evilOpen);
    removeEntries(rowDescs_.get(), evilOpen);
    // The names alone decide the number of rows; a missing text list gives zero rows.
    rowCount_ = static_cast<int>(rowNames_->size());
}

int EvolveListLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size EvolveListLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* EvolveListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "stageUnitNode.ccbi");
    auto* row = dynamic_cast<StageUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // A cell without the expected row node, or an index out of range, is returned as it is,
    // because the table still needs a cell.
    if (row == nullptr || idx < 0 || idx >= rowCount_) return cell;
    // The description list may be shorter than the names; such a row shows its name with an empty
    // description.
    const std::string desc = static_cast<std::size_t>(idx) < rowDescs_->size()
                                 ? TextValue::of(rowDescs_->at<eng::Text>(idx))
                                 : std::string();
    row->initWithNameAndDesc(TextValue::of(rowNames_->at<eng::Text>(idx)), desc);
    return cell;
}

void EvolveListLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    run(actionAt(cell->index(), MainGameModel::sharedMainGameModel()->getIsEvilOpen()));
}

void EvolveListLayer::run(Action action)
{
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    PropModel* props = PropModel::sharedPropModel();
    switch (action) {
        case Action::kEvolve:
            // The growth screens decide what to show from the hero held in the shared
            // UpgradeModel, so the reset has to precede the switch.
            upgrade->reset();
            changeLayerWithAction("EvolveMainLayer", "evolveMainLayer.ccbi");
            break;
        case Action::kEvil:
            upgrade->reset();
            changeLayerWithAction("EvilMainLayer", "evilMainLayer.ccbi");
            break;
        case Action::kSkills:
            upgrade->reset();
            changeLayerWithAction("SkillMainLayer", "skillMainLayer.ccbi");
            break;
        case Action::kSkillExtraction:
            upgrade->reset();
            changeLayerWithAction("SkillExtracMainLayer", "skillExtracMainLayer.ccbi");
            break;
        case Action::kSkillBooks:
            upgrade->reset();
            // A false result switches at once; otherwise the switch is left to the
            // kPostSkillBookList handler.
            if (!upgrade->lazySkillBookList()) changeLayerToSkillBook(nullptr);
            break;
        case Action::kEquipmentFragments:
            props->setType(kEquipmentFragments);
            props->equipSplitList();
            break;
        case Action::kEquipmentMode1:
        case Action::kEquipmentMode2:
            // Both modes use the same request and end in the same handler, so the type set here is
            // what tells them apart. It has to be set before the list is asked for.
            props->setType(action == Action::kEquipmentMode1 ? kEquipmentMode1 : kEquipmentMode2);
            props->equipList();
            break;
        case Action::kDeputies:
            DeputyModel::sharedDeputyModel()->requestDeputyList();
            break;
        case Action::kNone:
            break;
    }
}

void EvolveListLayer::changeLayerToSkillBook(eng::Object*)
{
    changeLayerWithAction("SkillBookLayer", "skillBookLayer.ccbi");
}

void EvolveListLayer::changeLayerToEquip(eng::Object*)
{
    PropModel* props = PropModel::sharedPropModel();
    // PropModel is shared and outlives this menu, so both values are set before the list screen is
    // opened.
    props->setCurEquip(nullptr);
    props->setSelectMode(0);
    changeLayerWithAction("PropMyPropListLayer", "propMyPropListLayer.ccbi");
}

void EvolveListLayer::changeLayerToEquipSplit(eng::Object*)
{
    changeLayerWithAction("PropChipsLayer", "propChipsLayer.ccbi");
}

void EvolveListLayer::changeLayerToDeputy(eng::Object*)
{
    changeLayerWithAction("DeputyLayer", "deputyLayer.ccbi");
}
