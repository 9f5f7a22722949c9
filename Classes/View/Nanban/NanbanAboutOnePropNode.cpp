/*
 * Fills one row of the props shop from the offer it is given. The loader binds the layout members,
 * then initWithData stores the offer and has setupView write its texts and picture. NanbanPropRow
 * draws into the icon placeholder and also tests touches against it.
 */
#include "View/Nanban/NanbanAboutOnePropNode.h"

#include "View/Nanban/NanbanPropRow.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Nanban/PropsInfo.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
/// The offer type whose picture needs the prop's config row.
constexpr int kLinkedType = 1;
}  // namespace

bool NanbanAboutOnePropNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first name that binds, so false means no member of this row matched.
    return bind("_iconPlaceHolder", _iconPlaceHolder) || bind("_propNameTTF", _propNameTTF) ||
           bind("_propNumTTF", _propNumTTF) || bind("_propDesTTF", _propDesTTF) || bind("_propPriceTTF", _propPriceTTF);
}

bool NanbanAboutOnePropNode::initWithData(PropsInfo* offer)
{
    setPropsInfo(offer);
    setupView();
    return true;
}

void NanbanAboutOnePropNode::setupView()
{
    PropsInfo* offer = getPropsInfo();
    if (offer == nullptr) return;
    ScreenText::setText(_propNameTTF, TextValue::of(offer->getPropsName()));
    // With 3 bought of a limit of 10 this reads "3/10".
    ScreenText::setText(_propNumTTF, eng::formatString("%d/%d", offer->getHaveBuyPropsNum(), offer->getLimitNum()));
    ScreenText::setText(_propDesTTF, TextValue::of(offer->getPropsDes()));
    ScreenText::setText(_propPriceTTF, eng::formatString("%d", offer->getPrice()));
    // A reused row must not keep the picture of the offer it showed before.
    if (_iconPlaceHolder != nullptr) _iconPlaceHolder->removeAll();
    // The texts are written and the old picture is gone by now, so this return leaves out only the
    // new picture.
    if (offer->getType() == kLinkedType && offer->getNanbanPropData() == nullptr) return;
    (void)NanbanPropRow::showPicture(_iconPlaceHolder, TextValue::of(offer->getImage()) + ".png");
}

bool NanbanAboutOnePropNode::isClickBar(eng::Point touch) const
{
    return NanbanPropRow::isClickBar(_iconPlaceHolder, touch);
}
