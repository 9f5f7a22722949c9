/*
 * Shows one owned prop in a reusable table row: initWithData stores the prop and setupView copies
 * its name, count and picture into the layout's nodes. The touch test is shared with other code
 * through NanbanPropRow and depends on the picture's placeholder.
 */
#include "View/Nanban/NanbanSelectOnePropNode.h"

#include "View/Nanban/NanbanPropRow.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Nanban/NanbanPropData.h"
#include "models/Nanban/PropsInfo.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

bool NanbanSelectOnePropNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_iconPlaceHolder", _iconPlaceHolder) || bind("_propNameTTF", _propNameTTF) ||
           bind("_propNumTTF", _propNumTTF) || bind("_chooseSprite", _chooseSprite);
}

bool NanbanSelectOnePropNode::initWithData(PropsInfo* prop)
{
    setPropsInfo(prop);
    setupView();
    return true;
}

void NanbanSelectOnePropNode::setupView()
{
    PropsInfo* prop = getPropsInfo();
    // Without a prop the row is left untouched, so a reused one goes on showing its earlier
    // content.
    if (prop == nullptr) return;
    ScreenText::setText(_propNameTTF, TextValue::of(prop->getPropsName()));
    ScreenText::setText(_propNumTTF, eng::formatString("%d", prop->getCurrentPropsNum()));
    if (prop->getNanbanPropData() == nullptr) (void)prop->initPropData();
    // A reused row must not keep the picture of the prop it showed before.
    if (_iconPlaceHolder != nullptr) _iconPlaceHolder->removeAll();
    // Asked for again because initPropData may just have filled it in; if it is still null, the
    // placeholder stays empty.
    NanbanPropData* row = prop->getNanbanPropData();
    if (row != nullptr) (void)NanbanPropRow::showPicture(_iconPlaceHolder, TextValue::of(row->getPropImage()) + ".png");
}

bool NanbanSelectOnePropNode::isClickBar(eng::Point touch) const
{
    return NanbanPropRow::isClickBar(_iconPlaceHolder, touch);
}
