// The popup's equipment pages: a piece with its statistics, skills and
// experience, and a fragment.
#include <string>

#include "View/Shop/PreviewInfoLayer.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipSkillData.h"
#include "models/Prop/EquipSplit.h"
#include "models/Prop/EquipStats.h"
#include "util/FillBar.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

constexpr eng::Size kEquipInfoBox{240, 360};
constexpr float kEquipLift = 10;
constexpr float kEquipInfoFontSize = 11;
constexpr const char* kExpBarFrame = "luckdrawjindutiao.png";
constexpr int kExpLabelZ = 2;
// The stars at which a piece's three skills open.
constexpr int kFirstSkillStar = 3;
constexpr int kLastSkillStar = 5;

// A skill a piece opens at `star`: its name and description, empty without a row.
struct PieceSkill {
    std::string name;
    std::string desc;
};

PieceSkill pieceSkill(const Equip& piece, int star)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    const EquipData* kind = piece.getEquipData();
    const EquipSkillData* row = kind != nullptr ? config->getEquipSkillData(kind->getEquipSkillId(), star) : nullptr;
    const SkillData* skill = row != nullptr ? config->getSkillData(row->getSkillId()) : nullptr;
    if (skill == nullptr) return {};
    return {TextValue::of(skill->getSkillName()), TextValue::of(skill->getSkillDesc())};
}

// "name active\ndesc" of the skill open at `star`, or "name next\ndesc" of
// the one that opens there.
std::string skillLines(const Equip& piece, int star, bool open)
{
    const PieceSkill skill = pieceSkill(piece, star);
    const std::string state =
        open ? ScreenText::text(kTextInfo215)
             : eng::text::replaceFirst(ScreenText::text(kTextInfo216), "<star>", std::to_string(star));
    return skill.name + " " + state + "\n" + skill.desc;
}

// The description, then the skill the stars hold and the next one to open
// (below three stars only the first to open; from five only the last held).
std::string equipText(const Equip& piece)
{
    const std::string body = EquipStats::description(piece, true);
    const int star = piece.getStar();
    if (star < kFirstSkillStar) return body + "\n" + skillLines(piece, kFirstSkillStar, false);
    if (star >= kLastSkillStar) return body + "\n" + skillLines(piece, kLastSkillStar, true);
    return body + "\n" + skillLines(piece, star, true) + "\n" + skillLines(piece, star + 1, false);
}

void lift(eng::Node* node)
{
    if (node != nullptr) node->setPositionY(node->positionY() + kEquipLift);
}

}  // namespace

void PreviewInfoLayer::initWithEquip(Equip* piece)
{
    if (_infoLabel2 != nullptr) _infoLabel2->setBox(kEquipInfoBox);
    growForTallInfo2();
    if (piece == nullptr) {
        showTitleAndInfo("", "");
        playAction();
        return;
    }
    if (_pic != nullptr) (void)PictureUtil::showImage(_pic, eng::formatString("equip_%d.png", piece->getEquipId()));
    const EquipData* kind = piece->getEquipData();
    showTitleAndInfo(kind != nullptr ? TextValue::of(kind->getEquipName()) : std::string(), equipText(*piece));
    lift(_titleLabel);
    lift(_infoLabel);
    if (_infoLabel != nullptr) _infoLabel->setFontSize(kEquipInfoFontSize);
    if (_expNode != nullptr) {
        const EquipStats::ExpBar bar = EquipStats::expBar(*piece);
        _expNode->setVisible(true);
        _expNode->add(FillBar::fromLeft(kExpBarFrame, bar.ratio * 100));
        if (_expPercentLabel != nullptr) {
            _expPercentLabel->setText(bar.label);
            if (_expPercentLabel->parent() != nullptr)
                _expPercentLabel->parent()->reorder(_expPercentLabel, kExpLabelZ);
        }
    }
    playAction();
}

void PreviewInfoLayer::initWithEquipSplit(EquipSplit* split)
{
    if (split != nullptr && _pic != nullptr) {
        (void)PictureUtil::showImage(_pic, eng::formatString("equip_%d.png", split->getId()));
    }
    const std::string desc = split != nullptr ? TextValue::of(split->getDesc()) : std::string();
    showTitleAndInfo(split != nullptr ? TextValue::of(split->getName()) : std::string(),
                     eng::text::replaceAll(desc, "\\n", "\n"));
    playAction();
}
