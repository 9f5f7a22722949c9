/*
 * Fills one row of the tower list from two sources: the Tower it is given, and the position the
 * player occupies as MusouModel has it. The layout's named children are bound first, and
 * initWithTower then writes into them, so it belongs after the layout has been read.
 */
#include "View/Musou/MusouNpcNode.h"

#include "engine/core/Geometry.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Musou/Tower.h"
#include "models/Musou/TowerData.h"
#include "models/MusouModel.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
// The king line of a tower nobody holds.
constexpr eng::Rgb kNoKingColor{193, 203, 198};
}  // namespace

bool MusouNpcNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_statusIcon", _statusIcon) ||
           bind("_playerNameLabel", _playerNameLabel) || bind("_posIcon", _posIcon);
}

void MusouNpcNode::initWithTower(Tower* tower)
{
    if (tower == nullptr) return;
    ScreenText::setText(_nameLabel,
                        TextValue::of(tower->getTowerData() ? tower->getTowerData()->getTowerName() : nullptr));
    const std::string king = TextValue::of(tower->getKingPlayerName());
    if (king.empty()) {
        ScreenText::setText(_playerNameLabel, ScreenText::text(kTextInfo53));
        // This branch alone sets a colour; a king's name appears in whatever colour the label
        // already has.
        if (_playerNameLabel != nullptr) _playerNameLabel->setColor(kNoKingColor);
    } else {
        ScreenText::setText(_playerNameLabel, king);
    }
    if (_statusIcon != nullptr) {
        (void)PictureUtil::showFrame(_statusIcon,
                                     tower->getTowerStatus() == Tower::kPassed ? "tower_status_1.png" : "new.png");
    }
    MusouModel* model = MusouModel::sharedMusouModel();
    // Towers are matched by id, so two Tower objects for the same tower still agree, and position
    // 0 means none is held. Holding position 2 in the tower with id 7 gives "pos_2.png" on row 7
    // and a hidden icon on the others.
    const bool holdsHere = model->getOccupyTower() != nullptr && model->getOccupyPos() != 0 &&
                           model->getOccupyTower()->getTowerId() == tower->getTowerId();
    if (holdsHere && _posIcon != nullptr)
        (void)PictureUtil::showFrame(_posIcon, "pos_" + std::to_string(model->getOccupyPos()) + ".png");
    ScreenText::show(_posIcon, holdsHere);
}
