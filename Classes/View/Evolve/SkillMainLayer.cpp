/*
 * Shows the hero's skill slots and turns a tap on one into a request to learn, upgrade or replace.
 * Loading copies the hero's skills into skillList_ and sets slotCount_, from which the table draws
 * filled rows and then empty ones. A tap leaves either selected_ or newSlot_ set, or neither, and
 * the title buttons follow from that. A button click writes the choice to the growth model and
 * calls goTo, which switches screens at once or, when the book list has to be fetched, leaves it
 * to the notification that changeLayerToSkillBook handles.
 */
#include "View/Evolve/SkillMainLayer.h"

#include "View/Card/CardHeadNode.h"
#include "View/Evolve/SkillUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/actions/Forever.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/TableCell.h"
#include "models/Card.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/UpgradeModel.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/SynchroBlink.h"

namespace {

using ScreenText::text;

// Entries of the growth menu's text list.
constexpr int kSkillsEntry = 3;
constexpr int kSkillBooksEntry = 5;
constexpr int kGuidePictureWithHero = 52;
constexpr int kGuidePictureWithoutHero = 51;
constexpr float kBlinkSeconds = 2.0f;
constexpr float kAddHintY = -1.5f;
// The slots that stay fixed unless the player may reset all four.
constexpr int kFixedSlots = 3;

// Gives an empty string for a null list, a missing entry or an index out of range. A negative
// index is covered too, since the cast turns it into a huge unsigned value that fails the size
// test.
std::string entryOf(eng::List* list, int index)
{
    auto* entry = list != nullptr && static_cast<std::size_t>(index) < list->size()
                      ? list->at<eng::Text>(static_cast<std::size_t>(index))
                      : nullptr;
    return entry != nullptr ? entry->str() : std::string();
}

}  // namespace

SkillMainLayer::~SkillMainLayer()
{
    // Both observers registered in onNodeLoaded point at this layer, so they must not outlive it.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

int SkillMainLayer::slotCount(int status)
{
    if (status == 0) return 3;
    return status >= 1 && status <= 3 ? 4 : 0;
}

bool SkillMainLayer::isUpgradable(const Card* hero, const CardSkillData* skill)
{
    if (hero == nullptr || skill == nullptr || hero->getEvolveStatus() <= 0) return false;
    const SkillData* row = skill->getSkillData();
    if (row == nullptr) return false;
    // Looks up the same book one level higher. For a skill at level 3 that is level 4: if it asks
    // for phase 3, a hero of evolve status 2 fails and one of status 3 passes; if there is no
    // level 4, the skill is at its top.
    const SkillData* next =
        ConfigDataModel::shareConfigDataModel()->getSkillBookData(row->getBookId(), row->getSkillLevel() + 1);
    return next != nullptr && next->getSkillPhase() <= hero->getEvolveStatus();
}

bool SkillMainLayer::isReplaceable(int index)
{
    // Slots count from 0, so index 3, the fourth slot, passes without asking the model, while 0 to
    // 2 depend on the reset right.
    return index >= kFixedSlots || MainGameModel::sharedMainGameModel()->getIsEvolveCanReset4Skills();
}

int SkillMainLayer::slotState(const Card* hero, const CardSkillData* skill, int index)
{
    const bool replaceable = isReplaceable(index);
    if (hero == nullptr || hero->getEvolveStatus() <= 0) {
        return replaceable ? SkillUnitNode::kStateReplaceOnly : SkillUnitNode::kStateFixed;
    }
    // An evolved hero without the reset right, whose skill can go up, gets kStateUpgradeOnly in
    // slot 0 and kStateUpgradeOrReplace in slot 3. The top states below also cover a null skill
    // and a next level that asks for a higher evolve status than the hero has.
    if (isUpgradable(hero, skill)) {
        return replaceable ? SkillUnitNode::kStateUpgradeOrReplace : SkillUnitNode::kStateUpgradeOnly;
    }
    return replaceable ? SkillUnitNode::kStateTopReplaceable : SkillUnitNode::kStateTopAndFixed;
}

bool SkillMainLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_node", _node) || bind("_infoMenu", _infoMenu) || bind("_infoBtn", _infoBtn);
}

eng::MenuSelector SkillMainLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickHero", &SkillMainLayer::onClickHero}, {"onClickInfo", &SkillMainLayer::onClickInfo}});
}

void SkillMainLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    eng::SpriteFrames::shared().addSheet("upgrade.plist");
    eng::List* items = ConfigDataModel::shareConfigDataModel()->getEvolveList();
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(entryOf(items, kSkillBooksEntry)));
    ScreenTitle::setUp(this, entryOf(items, kSkillsEntry), "EvolveListLayer", "evolveListLayer.ccbi", entries);
    // Nothing is selected yet, so both buttons start off; the title is set up first because the
    // buttons sit on its bar.
    setButtons(false, false);

    Card* hero = UpgradeModel::sharedUpgradeModel()->getHero();
    BaseController* scene = BaseController::running();
    // Created even without a hero, because the table callbacks use the list without a null check.
    skillList_ = eng::List::create();
    if (hero != nullptr) {
        auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
        if (head != nullptr && _node != nullptr) {
            (void)head->initWithCard(hero, 0);
            _node->add(head);
        }
        if (eng::List* skills = hero->getSkillList()) {
            // Copies the entries, so the rows keep to the skills as they were when the screen
            // loaded.
            for (eng::Object* entry : *skills) skillList_->push(entry);
        }
        slotCount_ = slotCount(hero->getEvolveStatus());
        if (scene != nullptr) scene->showGuidePicQX(kGuidePictureWithHero);
    } else {
        // Without a hero there is no detail to open, and a blinking add picture takes the place of
        // the card head. The slot count of 0 leaves the table empty.
        if (_infoBtn != nullptr) _infoBtn->setEnabled(false);
        eng::Sprite* add = eng::Sprite::create();
        (void)PictureUtil::showFrame(add, "blueAddBtn.png");
        add->setPosition(0, kAddHintY);
        add->run(eng::Forever::create(SynchroBlink::create(kBlinkSeconds, 255, 0)));
        if (_node != nullptr) _node->add(add);
        slotCount_ = 0;
        if (scene != nullptr) scene->showGuidePicQX(kGuidePictureWithoutHero);
    }
    // Comes after slotCount_ and skillList_ are set, since the table takes its rows from them.
    tableView_ = ScreenList::addTo(this, this, this, kListHeightLess, -1);
    loadLayerWithAction();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &SkillMainLayer::changeLayerToSkillBook, kPostSkillBookList);
    centre.observe(this, &SkillMainLayer::doGetSkillTypeChoose, kPostSkillLearnChosen);
}

void SkillMainLayer::setButtons(bool right, bool left)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(right, left);
}

int SkillMainLayer::numberOfCellsInTableView(eng::TableView*)
{
    return slotCount_;
}

eng::Size SkillMainLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* SkillMainLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "skillUnitNode.ccbi");
    auto* row = dynamic_cast<SkillUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    if (row == nullptr) return cell;
    const int skills = static_cast<int>(skillList_->size());
    // Rows past the known skills are empty slots: with 2 skills and 3 slots, row 2 is drawn as
    // new. Such a row has no skill to compare, so its mark follows newSlot_.
    if (idx >= skills) {
        (void)row->initWithNewSkill();
        ScreenText::show(row->getSelected(), newSlot_);
        return cell;
    }
    auto* skill = skillList_->at<CardSkillData>(static_cast<std::size_t>(idx));
    (void)row->initWithSkillData(skill, slotState(UpgradeModel::sharedUpgradeModel()->getHero(), skill, idx));
    ScreenText::show(row->getSelected(), skill != nullptr && skill == selected_.get());
    return cell;
}

// Returns null when the table is gone, when the cell is off screen or when the cell holds no slot
// row, so callers check the result.
SkillUnitNode* SkillMainLayer::rowAt(int idx) const
{
    eng::TableView* table = tableView_.get();
    eng::TableCell* cell = table != nullptr ? table->visibleCell(idx) : nullptr;
    return cell != nullptr ? dynamic_cast<SkillUnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
}

void SkillMainLayer::hideMarks()
{
    // The bound is higher than the 4 slots slotCount can give; rowAt returns null for the surplus
    // indices and they are skipped.
    for (int i = 0; i < kMarkedCells; ++i) {
        if (SkillUnitNode* row = rowAt(i)) ScreenText::show(row->getSelected(), false);
    }
}

void SkillMainLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    const int idx = cell->index();
    auto* row = dynamic_cast<SkillUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // Every mark goes before the new state is worked out, so the branches below need to show a
    // mark and never to hide an old one.
    hideMarks();
    TitleLayer* bar = ScreenTitle::bar();
    if (idx >= static_cast<int>(skillList_->size())) {
        // An empty slot toggles: the first tap turns learning on with the right button, the next
        // turns it off. Dropping selected_ keeps a skill and an empty slot from being selected
        // together.
        newSlot_ = !newSlot_;
        selected_ = nullptr;
        if (row != nullptr) ScreenText::show(row->getSelected(), newSlot_);
        if (newSlot_ && bar != nullptr) bar->updateSwordMenu();
        setButtons(newSlot_, false);
        return;
    }
    // Cleared before the menu is updated below, because the right button's caption depends on this
    // flag.
    newSlot_ = false;
    auto* skill = skillList_->at<CardSkillData>(static_cast<std::size_t>(idx));
    // A second tap on the selected skill clears it; its mark is already hidden.
    if (skill == selected_.get()) {
        selected_ = nullptr;
        setButtons(false, false);
        return;
    }
    selected_ = skill;
    if (row != nullptr) ScreenText::show(row->getSelected(), true);
    if (bar != nullptr) bar->updateSwordMenu();
    // The right button is for upgrading, the left for replacing. For an unevolved hero the right
    // one stays off, and slot 0 offers the left one only with the right to reset all four.
    setButtons(isUpgradable(UpgradeModel::sharedUpgradeModel()->getHero(), skill), isReplaceable(idx));
}

void SkillMainLayer::onClickHero(eng::Object*)
{
    if (getIsMoving()) return;
    changeLayerWithAction("SkillCardListLayer", "skillCardListLayer.ccbi");
}

void SkillMainLayer::onClickInfo(eng::Object*)
{
    Card* hero = UpgradeModel::sharedUpgradeModel()->getHero();
    BaseController* scene = BaseController::running();
    if (getIsMoving() || hero == nullptr || scene == nullptr) return;
    scene->showCardDetail(hero);
}

void SkillMainLayer::onClickRight()
{
    if (getIsMoving()) return;
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    // An empty slot passes null and type 1, then goes on to choose a book; a selected skill passes
    // itself and type 2 and goes straight to the preview.
    model->setCurCardSkillData(newSlot_ ? nullptr : selected_.get());
    // The book chooser starts from the model's current book, so one left from an earlier visit
    // would otherwise appear there as already chosen.
    model->setCurSkillBook(nullptr);
    model->setUpdateType(newSlot_ ? 1 : 2);
    goTo(newSlot_ ? Target::kChooseBook : Target::kPreview);
}

void SkillMainLayer::onClickLeft()
{
    if (getIsMoving()) return;
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    model->setCurCardSkillData(selected_.get());
    model->setCurSkillBook(nullptr);
    // Type 3 marks a replacement: unlike learning it carries the skill to be replaced, and unlike
    // upgrading it needs a book to be chosen first.
    model->setUpdateType(3);
    goTo(Target::kChooseBook);
}

void SkillMainLayer::menuDelegate(int)
{
    if (getIsMoving()) return;
    goTo(Target::kSkillBooks);
}

void SkillMainLayer::goTo(Target target)
{
    // Stored before the request, because the switch may happen later, from the notification, which
    // reads target_ and not its argument.
    target_ = target;
    // With no books held the answer's notification switches.
    if (!UpgradeModel::sharedUpgradeModel()->lazySkillBookList()) switchToTarget();
}

void SkillMainLayer::switchToTarget()
{
    switch (target_) {
        case Target::kSkillBooks:
            changeLayerWithAction("SkillBookLayer", "skillBookLayer.ccbi");
            break;
        case Target::kChooseBook:
            changeLayerWithAction("SkillChooseBookLayer", "skillChooseBookLayer.ccbi");
            break;
        case Target::kPreview:
            changeLayerWithAction("SkillPreviewLayer", "skillPreviewLayer.ccbi");
            break;
        // No screen has been asked for, so a book list notification that arrives now leaves this
        // screen where it is.
        case Target::kNone:
            break;
    }
}

void SkillMainLayer::changeLayerToSkillBook(eng::Object*)
{
    switchToTarget();
}

// Goes to the preview whatever target_ holds, unlike the handler above.
void SkillMainLayer::doGetSkillTypeChoose(eng::Object*)
{
    changeLayerWithAction("SkillPreviewLayer", "skillPreviewLayer.ccbi");
}

const char* SkillMainLayer::textRightMenuItemLabel()
{
    // The caption differs between learning and upgrading, so it is right only if newSlot_ was set
    // before the menu asks for it. The member keeps the text alive behind the returned pointer.
    rightCaption_ = text(newSlot_ ? kTextInfo106 : kTextInfo124);
    return rightCaption_.c_str();
}

const char* SkillMainLayer::textLeftMenuItemLabel()
{
    leftCaption_ = text(kTextInfo108);
    return leftCaption_.c_str();
}
