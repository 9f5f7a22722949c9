#include "View/Stage/LevelUnitNode.h"

#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/Stage/MonsterData.h"

namespace {
void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}
}  // namespace

bool LevelUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_descLabel", _descLabel) || bind("_star1", _star1) ||
           bind("_star2", _star2) || bind("_star3", _star3) || bind("_type", _type) || bind("_unStar1", _unStar1) ||
           bind("_unStar2", _unStar2) || bind("_unStar3", _unStar3) || bind("_headPlaceholder", _headPlaceholder);
}

void LevelUnitNode::setStar(int n)
{
    eng::Sprite* lit[] = {_star1, _star2, _star3};
    eng::Sprite* empty[] = {_unStar1, _unStar2, _unStar3};
    for (int k = 0; k < 3; ++k) {
        const bool on = n >= k + 1;
        setShown(lit[k], n != -1 && on);
        setShown(empty[k], n != -1 && !on);
    }
}

void LevelUnitNode::initWithTeachLevelData(LevelData* data)
{
    if (data == nullptr) return;
    if (_nameLabel != nullptr) _nameLabel->setText(data->getLevelName() != nullptr ? data->getLevelName()->str() : "");
    if (_descLabel != nullptr) _descLabel->setText(data->getLevelDesc() != nullptr ? data->getLevelDesc()->str() : "");
    MonsterData* monster = ConfigDataModel::shareConfigDataModel()->getMonsterData(data->getMonster());
    if (monster != nullptr && _headPlaceholder != nullptr) {
        const std::string head = std::to_string(monster->getMonsterRes()) + "_head.png";
        if (eng::Files::shared().exists(head)) {
            if (eng::Sprite* picture = eng::Sprite::create(head)) _headPlaceholder->add(picture);
        }
    }
    setShown(_type, false);
    setStar(-1);
}
