/*
 * Shows the technology list and leads from it to the level-up screen or the information popup.
 * Loading builds the table with this screen as its data source and delegate, slides the screen in
 * and registers for the list's arrival and two tutorial steps. A row touch and the tutorial's
 * choice both set the current technology in the shared model before they open a screen. The title
 * bar's left button opens an explanation whose OK comes back here and may move the tutorial on.
 */
#include "View/Technology/TechMainLayer.h"

#include "View/GuideLayer.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Technology/TechCost.h"
#include "View/Technology/TechPictureBox.h"
#include "View/Technology/TechUnitNode.h"
#include "View/Technology/TripleTechInfoLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TableCell.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/ModelPosts.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"

namespace {
constexpr eng::Size kRowSize{320, 55};
// The guide picture this screen asks for on its first showing.
constexpr int kTechListGuidePicture = 22;
}  // namespace

TechMainLayer::~TechMainLayer()
{
    // The notification centre calls methods on this object, so the registrations must end before
    // it is destroyed.
    eng::Notifications::shared().forgetAll(this);
    // The table calls back into this screen as its data source and delegate, so it is released
    // along with it.
    ScreenList::release(table_);
}

void TechMainLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText(kTitleTech), "HomeLayer",
                       "homeLayer.ccbi");
    table_ = ScreenList::addTo(this, this, this);
    setTouchEnabled(false);
    loadLayerWithAction();
    if (auto* scene = BaseController::running()) scene->showGuidePicQX(kTechListGuidePicture);
    eng::Notifications& centre = eng::Notifications::shared();
    // Registration comes last, when the table these handlers work with has been created.
    centre.observe(this, &TechMainLayer::reloadView, kPostTechList);
    centre.observe(this, &TechMainLayer::guideSelectTech, guideStepName(18));
    centre.observe(this, &TechMainLayer::guideLeftInfo, guideStepName(40));
}

void TechMainLayer::reloadView(eng::Object*)
{
    if (table_ != nullptr) table_->reload();
}

bool TechMainLayer::isCurrentScreen() const
{
    const MainGameController* main = MainGameController::sharedMainGameController();
    // The level list answers the same tutorial step, so a handler must know that its own screen is
    // the one shown.
    return main != nullptr && main->getCurLayer() == this;
}

void TechMainLayer::guideSelectTech(eng::Object*)
{
    if (!isCurrentScreen()) return;
    TechnologyModel* model = TechnologyModel::sharedTechnologyModel();
    auto* first = model->getTechList()->at<Technology>(0);
    // The level-up screen is built from the current technology: without
    // one there is nothing to open.
    if (first == nullptr) {
        eng::log("TechMainLayer: the tutorial chose a technology, but the list is empty");
        return;
    }
    // The technology index counts from 1, so row 0 gets 1, as a touch on that row would give it.
    first->setTechIdx(1);
    model->setCurTech(first);
    changeLayerWithAction("TechUpgradeLayer", "techUpgradeLayer.ccbi");
}

void TechMainLayer::guideLeftInfo(eng::Object*)
{
    if (isCurrentScreen()) onClickLeftInfo();
}

const char* TechMainLayer::textLeftInfoLabel()
{
    // The text is kept in a member because the caller receives a bare pointer; a local string
    // would be gone on return. The pointer holds until the next call replaces the text.
    leftInfo_ = TechCost::pointsText();
    return leftInfo_.c_str();
}

void TechMainLayer::onClickLeftInfo()
{
    if (MainGameController* main = MainGameController::sharedMainGameController()) {
        // Passing this screen as the delegate brings the box's OK to onClickAlertOK.
        main->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kTextInfo33).c_str(), 1, this);
    }
}

void TechMainLayer::onClickAlertOK()
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    // The explanation can also be opened outside the tutorial; then its OK changes nothing. Only
    // step 87 of the first tutorial goes on.
    if (guide->getSuperIOGuild() != 0 || guide->getGuideTag() != kExplainGuideTag) return;
    // The new step is set before saving, so that 88 and not 87 is stored.
    guide->setGuideTag(kAfterExplainGuideTag);
    guide->saveStep();
    guide->setIsNextLayerShowGuide(true);
    guide->setIsNextLayerShowNothing(false);
    MainGameController* main = MainGameController::sharedMainGameController();
    // The cast yields null for a missing child or one of another class, and then no overlay is
    // reset. The step and flags are already changed when the reset runs.
    if (auto* overlay =
            main != nullptr ? dynamic_cast<GuideLayer*>(main->childByTag(BaseController::kGuideTag)) : nullptr) {
        overlay->reset();
    }
}

int TechMainLayer::numberOfCellsInTableView(eng::TableView*)
{
    return static_cast<int>(TechnologyModel::sharedTechnologyModel()->getTechList()->size());
}

eng::Size TechMainLayer::cellSizeForTable(eng::TableView*)
{
    return kRowSize;
}

eng::TableCell* TechMainLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = table->reusableCell();
    // A reused cell already carries its row node under the tag, so the layout is read only for a
    // new cell. If that read fails, the cell is returned without a row.
    if (cell == nullptr) {
        cell = eng::TableCell::create();
        if (eng::Node* row = eng::LayoutReader().read("techUnitNode.ccbi")) cell->add(row, 0, ScreenList::kRowTag);
    }
    auto* row = dynamic_cast<TechUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    auto* tech = TechnologyModel::sharedTechnologyModel()->getTechList()->at<Technology>(static_cast<std::size_t>(idx));
    // Picture names count from 1: row 0 uses "tech_1_2.png".
    if (row != nullptr) row->initWithTech(eng::formatString("tech_%d_2.png", idx + 1), tech);
    return cell;
}

void TechMainLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    // The first touch of the set is the one kept; an empty set leaves the former point in place.
    if (!touches.empty()) touchStart_ = touches.front()->location();
}

void TechMainLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    // A touch during the slide is ignored, so that no second screen change starts on top of the
    // first.
    if (getIsMoving() || cell == nullptr) return;
    TechnologyModel* model = TechnologyModel::sharedTechnologyModel();
    auto* tech = model->getTechList()->at<Technology>(static_cast<std::size_t>(cell->index()));
    if (tech == nullptr) return;
    // Row 2 gives index 3. Both values are set before the branch below, so either screen opens
    // with the touched technology current.
    tech->setTechIdx(cell->index() + 1);
    model->setCurTech(tech);
    auto* row = dynamic_cast<TechUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    // The point where the touch began decides, not where it ended. A row without a picture goes to
    // the level-up screen.
    if (row != nullptr && row->_avatar != nullptr && TechPictureBox::of(*row->_avatar).contains(touchStart_)) {
        TripleTechInfoLayer::openOnMainScene();
        return;
    }
    changeLayerWithAction("TechUpgradeLayer", "techUpgradeLayer.ccbi");
}
