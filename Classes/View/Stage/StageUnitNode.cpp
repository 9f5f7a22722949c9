/*
 * Fills one list row from a chapter, a dungeon, the fast start or plain text. The layout first
 * binds the labels and sprites to the members; an init method then writes the texts and decides
 * what is visible. Labels and visibility go through small helpers that skip a part the layout did
 * not bind, and the mark beside the row goes through RowMark. An init method given no chapter or
 * dungeon returns at once and leaves the row as it was.
 */
#include "View/Stage/StageUnitNode.h"

#include "View/Dungeon/DungeonResets.h"
#include "View/Stage/RowMark.h"
#include "engine/core/List.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/Stage/StageData.h"
#include "models/StageModel.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::text;

// Compared for equality: a status past open that is not 5 shows no mark.
constexpr int kThreeStarStatus = 5;

// The bound members start as null and stay so when the layout has no node of that name, hence the
// test here and in setLabel.
void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

void setLabel(eng::TextLabel* label, const std::string& value)
{
    if (label != nullptr) label->setText(value);
}
}  // namespace

bool StageUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    // The chain stops at the first name that binds; false means that the name belongs to none of
    // this row's members.
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bg", _bg) || bind("_nameLabel", _nameLabel) || bind("_descLabel", _descLabel) ||
           bind("_starLabel", _starLabel) || bind("_type", _type) || bind("_starIcon", _starIcon) ||
           bind("_noteLabel", _noteLabel);
}

void StageUnitNode::setTexts(const std::string& name, const std::string& desc)
{
    setLabel(_nameLabel, name);
    setLabel(_descLabel, desc);
}

void StageUnitNode::showStars(bool shown)
{
    setShown(_starIcon, shown);
    setShown(_starLabel, shown);
}

void StageUnitNode::initWithStage(Stage* stage, int starTotal)
{
    if (stage == nullptr) return;
    StageData* row = ConfigDataModel::shareConfigDataModel()->getStageData(stage->getStageId());
    // A chapter without a configuration row requires 0 stars, so a total of 0 already gives it the
    // text of an open chapter.
    const int requireStar = row != nullptr ? row->getRequireStar() : 0;
    // Reaching the required number exactly is enough: with 12 required, a total of 11 shows the
    // text with "<star>" replaced by 12, and a total of 12 shows the other text.
    const std::string desc = starTotal < requireStar
                                 ? eng::text::replaceFirst(text(kTextInfo56), "<star>", std::to_string(requireStar))
                                 : text(kTextInfo58);
    setTexts(TextValue::of(stage->getStageName()), desc);
    setLabel(_noteLabel, text(kTextInfo102));
    showStars(true);
    setLabel(_starLabel,
             std::to_string(stage->getCurStageStars()) + "/" + std::to_string(stage->getCurStageAllStars()));
    // A waiting reward outranks the status: the note appears and the mark is cleared, even for a
    // chapter that would otherwise be new or clear.
    const bool rewardWaits = stage->getHasNewReward();
    setShown(_noteLabel, rewardWaits);
    if (rewardWaits) {
        RowMark::show(_type, nullptr, false);
    } else if (stage->getStageStatus() <= Stage::kStatusOpen) {
        RowMark::show(_type, RowMark::kNew, true);
    } else if (stage->getStageStatus() == kThreeStarStatus) {
        RowMark::show(_type, RowMark::kClear, false);
    } else {
        // Passing no picture here, rather than skipping the call, clears a mark left by an earlier
        // fill of the same row.
        RowMark::show(_type, nullptr, false);
    }
}

void StageUnitNode::initWithNightmareStage(NightmareStage* dungeon)
{
    if (dungeon == nullptr) return;
    std::string desc;
    if (dungeon->getStageStatus() <= NightmareStage::kStatusEntered) {
        // The floor comes from the stage model and the total from this dungeon's list, so the two
        // belong together only while this dungeon is the current one. Floor 3 in a list of 10 ends
        // the text with "3/10".
        desc = eng::formatString("%s %d/%d", text(kTextInfo23).c_str(), StageModel::sharedStageModel()->getFloor(),
                                 static_cast<int>(dungeon->getFloorList()->size()));
    } else if (dungeon->getIsResetAble()) {
        // For a cleared dungeon this test comes before the count of resets, so a dungeon that can
        // be reset now shows this text whatever its count is.
        desc = text(kTextInfo15);
    } else if (dungeon->getResetCount() < DungeonResets::allowed()) {
        // With 2 resets allowed, a count of 1 gives this text and a count of 2 the last one.
        desc = text(kTextInfo16);
    } else {
        desc = text(kTextInfo17);
    }
    setTexts(TextValue::of(dungeon->getStageName()), desc);
    if (_bg != nullptr) (void)PictureUtil::showFrame(_bg, "zv.png");
    RowMark::show(_type, dungeon->getStageStatus() == NightmareStage::kStatusNew ? RowMark::kNew : nullptr, true);
    showStars(false);
}

void StageUnitNode::initWithFastStart()
{
    eng::List* chapters = StageModel::sharedStageModel()->getStageList();
    // The chapter at index 0 and its level at index 0 are what the row names. A missing list,
    // chapter or level is carried on as null and shortens the description.
    Stage* chapter = chapters != nullptr ? chapters->at<Stage>(0) : nullptr;
    Level* level = chapter != nullptr ? chapter->getLevelList()->at<Level>(0) : nullptr;
    StageData* row =
        chapter != nullptr ? ConfigDataModel::shareConfigDataModel()->getStageData(chapter->getStageId()) : nullptr;
    // The last chapter has no level to offer, so an alert text replaces the level's name.
    const std::string desc = row != nullptr && row->getIsLast() == 1
                                 ? ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo45)
                                 : text(kTextInfo195) + (level != nullptr ? TextValue::of(level->getLevelName()) : "");
    setTexts(text(kTextInfo194), desc);
    showStars(false);
    setShown(_noteLabel, false);
    RowMark::show(_type, nullptr, false);
}

void StageUnitNode::initWithNameAndDesc(const std::string& name, const std::string& desc)
{
    setTexts(name, desc);
    // The name-only variant hides this label, so a row that is filled again with a description has
    // to show it.
    setShown(_descLabel, true);
    showStars(false);
}

void StageUnitNode::initWithNameAndDesc0(const std::string& name, const std::string&)
{
    setTexts(name, "");
    setShown(_descLabel, false);
    showStars(false);
}

void StageUnitNode::setUnable(bool unable)
{
    if (_bg != nullptr)
        (void)PictureUtil::showFrame(_bg, unable ? "changhengtiaozhandou.png" : "changhengtiaozhandou2.png");
}
