/*
 * Fills one row from a DldInfo, tolerating layout members that were not bound. The stars are set
 * to shown or hidden on each fill, so a row can take another entry: after rank 4, an entry of rank
 * 2 hides stars 3 and 4 again.
 */
#include "View/Musou/DLDUnitNode.h"

#include "View/Card/CardHeadNode.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/Musou/DldInfo.h"
#include "models/Stage/MonsterData.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

bool DLDUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_descLabel", _descLabel) || bind("_costLabel", _costLabel) ||
           bind("_levelLabel", _levelLabel) || bind("_star1", _star1) || bind("_star2", _star2) ||
           bind("_star3", _star3) || bind("_star4", _star4) || bind("_star5", _star5) ||
           bind("_cardAvatar", _cardAvatar);
}

eng::Sprite* DLDUnitNode::star(int n) const
{
    eng::Sprite* const stars[kStars] = {_star1, _star2, _star3, _star4, _star5};
    // Star numbers start at 1 and array indexes at 0, so star 1 is stars[0]. Numbers such as 0 or
    // 6 give null instead of reading outside the array.
    return n >= 1 && n <= kStars ? stars[n - 1] : nullptr;
}

void DLDUnitNode::initWithDLDInfo(DldInfo* entry)
{
    if (entry == nullptr) return;
    ScreenText::setText(_nameLabel, TextValue::of(entry->getName()));
    ScreenText::setText(_descLabel, TextValue::of(entry->getDesc()));
    ScreenText::setText(_costLabel, eng::formatString("%d", entry->getCost()));
    ScreenText::setText(_levelLabel, eng::formatString("Lv.%d", entry->getLevel()));
    // The file name comes from the picture number, 12 giving "12_head.png". The evolve mark is
    // added only when that picture could be shown.
    if (_cardAvatar != nullptr && PictureUtil::showImage(_cardAvatar, std::to_string(entry->getPic()) + "_head.png")) {
        MonsterData* monster = ConfigDataModel::shareConfigDataModel()->getMonsterData(entry->getMonsterId());
        // A monster missing from the configuration counts as phase 0.
        CardHeadNode::addEvolveIcon(_cardAvatar, monster != nullptr ? monster->getPhase() : 0);
    }
    // The first star always stays; star n shows for a rank of n or more.
    for (int n = 2; n <= kStars; ++n) ScreenText::show(star(n), entry->getStar() >= n);
}
