/*
 * Shows one of two rules pages in a scroll view on a panel whose binding, set-up and fade come
 * from RuleSheetParts. After loading, the caller picks initArenaView or initNanbanView; both go
 * through buildView and differ only in page, height and scroll limit. Call one of them once: each
 * call adds another scroll view, and scrollView_ keeps only the newest. removeLayer ends the
 * popup.
 */
#include "View/Arena/ArenaRuleLayer.h"

#include "engine/core/Log.h"
#include "engine/draw/NineSlice.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "models/DeviceModel.h"

namespace {
constexpr int kTallDeviceId = 2;
constexpr float kViewWidth = 320;
constexpr float kViewHeight = 450;
}  // namespace

bool ArenaRuleLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    return bindSheetMember(this, target, name, node);
}

eng::MenuSelector ArenaRuleLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"removeLayer", &ArenaRuleLayer::removeLayer}});
}

void ArenaRuleLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    setUpSheet(this, kTouchPriority);
}

// Claims every touch offered to the layer; nothing is done with it here.
bool ArenaRuleLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void ArenaRuleLayer::initArenaView()
{
    buildView("arenaRuleContentLayer.ccbi", 1000, 370);
}

void ArenaRuleLayer::initNanbanView()
{
    buildView("nanbanRuleContentLayer.ccbi", 490, 100);
}

// `contentHeight` is the height of the whole page, scrolled behind a window 450 high, and
// `maxOffset` is the extra upper limit of the vertical offset.
void ArenaRuleLayer::buildView(const char* content, float contentHeight, float maxOffset)
{
    eng::Node* page = eng::LayoutReader().read(content);
    // Leaving here keeps scrollView_ null, which removeLayer allows for, so the empty popup can
    // still be closed.
    if (page == nullptr) {
        eng::log("ArenaRuleLayer: %s could not be read; no rules", content);
        return;
    }
    page->setAnchorPoint(eng::Point(0, 0));
    scrollView_ = eng::ScrollView::create(eng::Size(kViewWidth, kViewHeight), page);
    scrollView_->setContainerSize(eng::Size(kViewWidth, contentHeight));
    // The page's start position is the view's first offset.
    page->setPosition(0, DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDeviceId ? -115 : -35);
    scrollView_->setAnchorPoint(eng::Point(0, 0));
    scrollView_->setPosition(0, 5);
    scrollView_->setDirection(eng::ScrollDirection::Vertical);
    scrollView_->setTouchEnabled(true);
    scrollView_->setMinOffsetExtra(eng::Point(0, 0));
    scrollView_->setMaxOffsetExtra(eng::Point(0, maxOffset));
    scrollView_->setDelegate(this);
    // Without the panel sprite in the layout the rules hang on the layer itself, so they are still
    // shown.
    if (_ruleSprite != nullptr) {
        _ruleSprite->add(scrollView_);
    } else {
        add(scrollView_);
    }
    scrollView_->setPriority(kTouchPriority);
    setTouchEnabled(true);
    if (_closeMenu != nullptr) _closeMenu->setPriority(kTouchPriority);
}

void ArenaRuleLayer::playAction()
{
    fadeInSheet();
}

void ArenaRuleLayer::removeLayer(eng::Object*)
{
    // The scroll view points back at this layer as its delegate; the link is cut first, so that no
    // scroll callback reaches a popup that is being removed.
    if (scrollView_ != nullptr) scrollView_->setDelegate(nullptr);
    detach(true);
}
