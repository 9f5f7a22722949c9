/*
 * Draws one buff from a prop id and opens that prop's preview on touch. Both setupView and
 * clickTheBuff work from propsId_, which initWithBuffId stores before it draws; setPropsId alone
 * changes the id without redrawing.
 */
#include "View/Nanban/NanbanBuffNode.h"

#include "View/Shop/PreviewInfoLayer.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/Nanban/NanbanPropData.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/PictureUtil.h"
#include "util/TextValue.h"

bool NanbanBuffNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_buffSprite", _buffSprite);
}

eng::MenuSelector NanbanBuffNode::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"clickTheBuff", &NanbanBuffNode::clickTheBuff}});
}

bool NanbanBuffNode::initWithBuffId(int propsId)
{
    propsId_ = propsId;
    setupView();
    return true;
}

void NanbanBuffNode::setupView()
{
    NanbanPropData* row = ConfigDataModel::shareConfigDataModel()->getNanbanPropData(propsId_);
    // Without a config row or a sprite nothing is drawn and the layout's own picture stays; the id
    // is kept for clickTheBuff all the same.
    if (row == nullptr || _buffSprite == nullptr) return;
    (void)PictureUtil::showFrame(_buffSprite, TextValue::of(row->getPropImage()) + ".png");
}

void NanbanBuffNode::clickTheBuff(eng::Object*)
{
    auto* main = BaseController::runningAs<MainGameController>();
    eng::Node* screen = main != nullptr ? main->getCurLayer() : nullptr;
    // The preview needs a screen to sit on, so a touch does nothing when the running scene is not
    // a MainGameController or has no current layer.
    if (screen == nullptr) return;
    auto* preview = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
    if (preview == nullptr) {
        eng::log("NanbanBuffNode: previewInfoLayer.ccbi could not be read; no preview");
        return;
    }
    (void)preview->initWithNanbanPropsId(propsId_);
    screen->add(preview, kPreviewZ, kPreviewTag);
}
