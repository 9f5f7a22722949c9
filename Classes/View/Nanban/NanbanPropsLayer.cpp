/*
 * Lists the owned props in pages, keeps a single choice and starts the use of the chosen prop. The
 * choice is kept as the prop itself, with a weak link to the row that shows it, because rows are
 * reused while pages turn. Using it first stores the prop in the model, then either asks for
 * confirmation or opens the card chooser. When the use is granted, the model's stored prop is
 * booked off, and the success alert's OK loads the screen again. One OK callback serves both
 * alerts, with isSuccess_ telling them apart.
 */
#include "View/Nanban/NanbanPropsLayer.h"

#include "View/Nanban/NanbanPropRow.h"
#include "View/Nanban/NanbanSelectOnePropNode.h"
#include "View/ScreenTitle.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/Nanban/NanbanPropData.h"
#include "models/Nanban/PropsInfo.h"
#include "models/NanbanModel.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

/// The choose-type of a use on the role.
constexpr int kOnTheRole = 4;

NanbanModel* nanban()
{
    return NanbanModel::sharedNanbanModel();
}

eng::List* ownedProps()
{
    return nanban()->getPropsList();
}

std::string alertText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

void alert(const std::string& text, int type = 1, AlertBoxDelegate* delegate = nullptr)
{
    if (auto* scene = BaseController::running()) scene->showAlertBox(text.c_str(), type, delegate);
}

}  // namespace

NanbanPropsLayer::~NanbanPropsLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool NanbanPropsLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_noPropsNotice", _noPropsNotice);
}

void NanbanPropsLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ScreenTitle::setUp(this, ScreenText::text(kNanbanMyProps), "NanbanConfigLayer", "nanbanConfigLayer.ccbi");
    currentChooseNode_ = nullptr;
    chosenProp_ = nullptr;
    eng::List* owned = ownedProps();
    // The total must be set before setupView, which reads it for the notice and the use button. A
    // missing list counts as empty.
    setTotal(owned != nullptr ? static_cast<int>(owned->size()) : 0);
    setupView();
    buildList();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &NanbanPropsLayer::doGotNanbanShopView, kPostNanbanPropsShop);
    centre.observe(this, &NanbanPropsLayer::gotUsePropSuccess, kPostNanbanPropUsed);
    isSuccess_ = false;
    setTouchEnabled(false);
    loadLayerWithAction();
}

void NanbanPropsLayer::setupView()
{
    ScreenText::show(_noPropsNotice, total() == 0);
    // The title bar can be absent, in which case only the notice is updated.
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(total() != 0);
}

const char* NanbanPropsLayer::rowLayout() const
{
    return NanbanSelectOnePropNode::kLayout;
}

void NanbanPropsLayer::fillRow(eng::Node* row, int index)
{
    auto* line = dynamic_cast<NanbanSelectOnePropNode*>(row);
    eng::List* owned = ownedProps();
    if (line == nullptr || owned == nullptr) return;
    PropsInfo* prop = owned->at<PropsInfo>(static_cast<std::size_t>(index));
    (void)line->initWithData(prop);
    // Cells are reused as the pages turn: the choice follows the prop, not
    // the row that showed it first.
    const bool chosen = prop != nullptr && prop == chosenProp_.get();
    // If the chosen prop's row is refilled with another prop, the link to that row is dropped but
    // chosenProp_ stays; when the page comes back, whichever row gets the prop is linked and
    // marked again.
    if (chosen) {
        currentChooseNode_ = line;
    } else if (line == currentChooseNode_.get()) {
        currentChooseNode_ = nullptr;
    }
    ScreenText::show(line->_chooseSprite, chosen);
}

void NanbanPropsLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || table == nullptr || cell == nullptr) return;
    // Only the table tagged as current reacts; taps on other tables are ignored.
    if (table->tag() != TripleTableView::kCurTableTag) return;
    auto* row = dynamic_cast<NanbanSelectOnePropNode*>(cell->childByTag(kRowTag));
    if (row == nullptr || row->getPropsInfo() == nullptr) return;
    // The touch's start point decides the side, so right of the picture's centre line selects and
    // the rest opens the preview.
    if (row->isClickBar(touchStart())) {
        NanbanSelectOnePropNode* chosen = currentChooseNode_.get();
        // Props are compared, not rows, so a second tap on the chosen prop clears the choice
        // whichever row shows it now.
        if (row->getPropsInfo() == chosenProp_.get()) {
            ScreenText::show(row->_chooseSprite, false);
            currentChooseNode_ = nullptr;
            chosenProp_ = nullptr;
        } else {
            // The link is null when nothing is chosen or the chosen prop is not on a linked row;
            // then there is no old mark to hide.
            if (chosen != nullptr) ScreenText::show(chosen->_chooseSprite, false);
            ScreenText::show(row->_chooseSprite, true);
            currentChooseNode_ = row;
            chosenProp_ = row->getPropsInfo();
        }
    } else {
        auto* main = BaseController::runningAs<MainGameController>();
        // The preview goes onto the main controller's current layer, and its layout is not even
        // read when there is no such layer.
        eng::Node* screen = main != nullptr ? main->getCurLayer() : nullptr;
        auto* preview =
            screen != nullptr ? eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi") : nullptr;
        if (preview != nullptr) {
            (void)preview->initWithNanbanPropsId(row->getPropsInfo()->getPropsId());
            // The preview is filled before it joins the screen.
            screen->add(preview, kPreviewZ, kPreviewTag);
        } else if (screen != nullptr) {
            eng::log("NanbanPropsLayer: previewInfoLayer.ccbi could not be read; no preview");
        }
    }
    // Reached after both a choice and a preview, but not after the early returns above.
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateSwordMenu();
}

void NanbanPropsLayer::onClickLeft()
{
    if (getIsMoving()) return;
    nanban()->requestNanbanPropsShop();
}

void NanbanPropsLayer::onClickRight()
{
    if (getIsMoving()) return;
    PropsInfo* prop = chosenProp_.get();
    if (prop == nullptr) {
        alert(alertText(kAlertNoticeNanban6));
        return;
    }
    // Stored before either path is taken, since takeUsedProp later reads the prop from the model
    // and not from this screen.
    nanban()->setChooseToUseProp(prop);
    (void)prop->initPropData();
    NanbanPropData* row = prop->getNanbanPropData();
    // Target 1 is the use on the role and needs only a confirmation. Any other target, or a prop
    // without a data row, goes to the card chooser.
    if (row != nullptr && row->getPropTaget() == 1) {
        alert(eng::text::replaceFirst(alertText(kAlertNanban9), "<n>", TextValue::of(prop->getPropsName())), 2, this);
        return;
    }
    changeLayerWithAction("NanbanChooseCardUsePropLayer", "nanbanChooseCardUsePropLayer.ccbi");
}

const char* NanbanPropsLayer::textLeftMenuItemLabel()
{
    leftCaption_ = ScreenText::text(kNanbanShop);
    return leftCaption_.c_str();
}

const char* NanbanPropsLayer::textRightMenuItemLabel()
{
    rightCaption_ = ScreenText::text(kNanbanUseProps);
    return rightCaption_.c_str();
}

void NanbanPropsLayer::onClickAlertOK()
{
    // Set only once a use has been granted, so OK then reloads the list; before that, OK can only
    // come from the confirmation opened in onClickRight.
    if (isSuccess_) {
        changeLayerWithAction("NanbanPropsLayer", "nanbanPropsLayer.ccbi");
        return;
    }
    NanbanModel* model = nanban();
    model->setChoosePropType(kOnTheRole);
    // A new empty list means no card is affected and replaces any cards set earlier. It and the
    // type are set before the request is posted.
    model->setEffectCardList(eng::List::create());
    model->postPropEffectNanban();
}

void NanbanPropsLayer::doGotNanbanShopView(eng::Object*)
{
    changeLayerWithAction("NanbanPropsShopLayer", "nanbanPropsShopLayer.ccbi");
}

void NanbanPropsLayer::gotUsePropSuccess(eng::Object*)
{
    NanbanModel* model = nanban();
    // This screen does not observe the defence reply, so the request does not move it to the
    // defence screen.
    model->requestNanbanDefense();
    // Set before the alert opens, or its OK would post the use a second time.
    isSuccess_ = true;
    // With 3 held the count becomes 2; with 1 held the prop leaves the list, so the reload no
    // longer shows it.
    NanbanPropRow::takeUsedProp(model);
    alert(alertText(kAlertNanban13), 1, this);
}
