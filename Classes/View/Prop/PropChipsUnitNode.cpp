/*
 * Fills one table row from a kind of equipment fragments and tells whether a touch belongs to the
 * row or to its icon. The layout's widgets are bound by name first, initWithEquipSplit then writes
 * into them, and isClickBar measures a touch against the bound icon. The row keeps no reference to
 * the kind it shows.
 */
#include "View/Prop/PropChipsUnitNode.h"

#include "View/Prop/PropListPages.h"
#include "View/Social/LayoutMembers.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipSplit.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

bool PropChipsUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_descLabel", _descLabel) || bind("_box", _box) ||
           bind("_selected", _selected) || bind("_bookIcon", _bookIcon);
}

void PropChipsUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    LayoutMembers::logMissing("PropChipsUnitNode", {{"_nameLabel", _nameLabel},
                                                    {"_descLabel", _descLabel},
                                                    {"_box", _box},
                                                    {"_selected", _selected},
                                                    {"_bookIcon", _bookIcon}});
}

bool PropChipsUnitNode::initWithEquipSplit(EquipSplit* split, bool selectable)
{
    // Null counts as success and leaves the widgets as they were.
    if (split == nullptr) return true;
    (void)PictureUtil::showImage(_bookIcon, "equip_" + std::to_string(split->getId()) + ".png");
    ScreenText::setText(_nameLabel, TextValue::of(split->getName()));
    std::string count = ScreenText::text(kTextInfo206);
    // Each placeholder is replaced once: with 3 held and 10 needed, <cnt1> becomes 3 and <cnt2>
    // becomes 10.
    count = eng::text::replaceFirst(count, "<cnt1>", std::to_string(split->getCount()));
    count = eng::text::replaceFirst(count, "<cnt2>", std::to_string(split->getNeedCount()));
    // The kind's id doubles as the id of the piece it makes; without a config row no piece name is
    // appended.
    const EquipData* made = ConfigDataModel::shareConfigDataModel()->getEquipData(split->getId());
    ScreenText::setText(_descLabel, count + (made != nullptr ? TextValue::of(made->getEquipName()) : std::string()));
    ScreenText::show(_box, selectable);
    if (!selectable) ScreenText::show(_selected, false);
    return true;
}

bool PropChipsUnitNode::isClickBar(eng::Point touch) const
{
    return PropListPages::rightOf(_bookIcon, touch);
}
