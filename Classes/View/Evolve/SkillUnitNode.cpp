/*
 * Fills one slot of a card's skill list, either with a skill and a note on what can be done with
 * it or as an empty slot to learn into. The layout binds the labels and sprites first, and the two
 * fill methods then write the texts. Colours and frame are set apart from them by setLockGray, so
 * a node used again keeps its last look until that is called.
 */
#include "View/Evolve/SkillUnitNode.h"

#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/CardSkillData.h"
#include "models/Evolve/SkillData.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::setText;
using ScreenText::text;

constexpr eng::Rgb kGray{121, 121, 121};
constexpr eng::Rgb kNameColor{99, 65, 33};
constexpr eng::Rgb kDescColor{144, 111, 65};

}  // namespace

bool SkillUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_descLabel", _descLabel) || bind("_noteLabel", _noteLabel) || bind("_bg", _bg) ||
           bind("_selected", _selected) || bind("_nameLabel", _nameLabel);
}

void SkillUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
}

const char* SkillUnitNode::noteKey(int state)
{
    switch (state) {
        case kStateNone:
            return "";
        case kStateUpgradeOrReplace:
            return kTextInfo103;
        case kStateReplaceOnly:
            return kTextInfo110;
        case kStateUpgradeOnly:
            return kTextInfo159;
        case kStateFixed:
        case kStateTopAndFixed:
            return kTextInfo160;
        // Takes in kStateTopReplaceable as well as any unknown state.
        default:
            return kTextInfo104;
    }
}

bool SkillUnitNode::initWithSkillData(CardSkillData* skill, int state)
{
    // A null entry and an entry without a row are treated alike: both blank the name and
    // description, while the note still follows the state.
    const SkillData* row = skill != nullptr ? skill->getSkillData() : nullptr;
    setText(_nameLabel, row != nullptr ? TextValue::of(row->getSkillName()) : std::string());
    setText(_descLabel, row != nullptr ? TextValue::of(row->getSkillDesc()) : std::string());
    const char* key = noteKey(state);
    // An empty key is not looked up; the note is cleared instead.
    setText(_noteLabel, *key != '\0' ? text(key) : std::string());
    return true;
}

bool SkillUnitNode::initWithNewSkill()
{
    setText(_nameLabel, text(kTextInfo109));
    // Cleared so that a node filled before does not keep the last skill's description.
    setText(_descLabel, "");
    setText(_noteLabel, text(kTextInfo105));
    return true;
}

void SkillUnitNode::setLockGray(bool gray)
{
    // Each part is tested on its own, so a layout lacking one still has the others coloured.
    // Passing false restores the usual look.
    if (_nameLabel != nullptr) _nameLabel->setColor(gray ? kGray : kNameColor);
    if (_descLabel != nullptr) _descLabel->setColor(gray ? kGray : kDescColor);
    if (_bg != nullptr) (void)PictureUtil::showFrame(_bg, gray ? kGrayFrame : kFrame);
}
