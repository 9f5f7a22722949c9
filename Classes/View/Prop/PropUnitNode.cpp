/*
 * Fills one list row from an equipment piece and answers whether a touch landed beside its icon.
 * The layout hands over its named nodes first, then the loaded callback logs those that are
 * absent, and initWithProp writes into them afterwards. The icon is a layout of its own, placed
 * under the placeholder, which also serves as the boundary for the touch test.
 */
#include "View/Prop/PropUnitNode.h"

#include "View/Prop/PropHeadNode.h"
#include "View/Prop/PropListPages.h"
#include "View/Social/LayoutMembers.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipStats.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

bool PropUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bg", _bg) || bind("_nameLabel", _nameLabel) || bind("_descLabel", _descLabel) ||
           bind("_selected", _selected) || bind("_star1", _star1) || bind("_star2", _star2) || bind("_star3", _star3) ||
           bind("_star4", _star4) || bind("_star5", _star5) || bind("_headPlaceholder", _headPlaceholder) ||
           bind("_lockIcon", _lockIcon);
}

void PropUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // A missing node is only logged and the row still loads, which is why initWithProp tests the
    // placeholder before using it.
    LayoutMembers::logMissing("PropUnitNode", {{"_bg", _bg},
                                               {"_nameLabel", _nameLabel},
                                               {"_descLabel", _descLabel},
                                               {"_selected", _selected},
                                               {"_star1", _star1},
                                               {"_star2", _star2},
                                               {"_star3", _star3},
                                               {"_star4", _star4},
                                               {"_star5", _star5},
                                               {"_headPlaceholder", _headPlaceholder},
                                               {"_lockIcon", _lockIcon}});
}

bool PropUnitNode::initWithProp(Equip* piece)
{
    if (piece == nullptr) return true;
    if (_headPlaceholder != nullptr) {
        // A row may be filled again for another piece; without this the icons would pile up in the
        // holder.
        _headPlaceholder->removeAll();
        // Assigned even when the read fails, so head_ does not go on pointing at the icon just
        // removed.
        head_ = eng::LayoutReader().readAs<PropHeadNode>(kHeadLayout);
        if (head_ != nullptr) {
            (void)head_->initWithEquip(piece);
            _headPlaceholder->add(head_);
        } else {
            eng::log("PropUnitNode: %s could not be read; the row has no icon", kHeadLayout);
        }
    }
    const EquipData* data = piece->getEquipData();
    // Without an equipment row both texts are emptied, so a refilled row does not keep the
    // previous piece's words.
    ScreenText::setText(_nameLabel, data != nullptr ? TextValue::of(data->getEquipName()) : std::string());
    ScreenText::setText(_descLabel, data != nullptr ? EquipStats::description(*piece) : std::string());
    ScreenText::show(_lockIcon, piece->getIsLock());
    eng::Sprite* marks[] = {_star2, _star3, _star4, _star5};
    // Index 0 holds _star2, so mark k sits at k - 2. A piece of star 3 shows _star2 and _star3 and
    // hides _star4 and _star5; _star1 stays as the layout has it.
    for (int k = 2; k <= 5; ++k) ScreenText::show(marks[k - 2], k <= piece->getStar());
    return true;
}

bool PropUnitNode::isClickBar(eng::Point touch) const
{
    return PropListPages::rightOf(_headPlaceholder, touch);
}
