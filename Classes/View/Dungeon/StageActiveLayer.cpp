/*
 * Supplies the activity rules to the shared list base, for dungeons that have a start and an end
 * time. One test against server time decides both how a row looks when it is built and whether a
 * touch on it opens the detail.
 */
#include "View/Dungeon/StageActiveLayer.h"

#include "View/ScreenTitle.h"
#include "View/Stage/StageUnitNode.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/MainGameModel.h"
#include "models/StageModel.h"
#include "util/GameConstants.h"

namespace {
constexpr long kSecondsPerHour = 3600;
constexpr long kSecondsPerMinute = 60;

bool windowOpen(const NightmareStage& dungeon, long now)
{
    // Both ends count as open: with start 100 and end 200, times 100 and 200 are inside.
    return dungeon.getStartTime() <= now && now <= dungeon.getEndTime();
}

long serverTime()
{
    return MainGameModel::sharedMainGameModel()->getServerTime();
}
}  // namespace

eng::List* StageActiveLayer::sourceList() const
{
    return StageModel::sharedStageModel()->getStageActiveList();
}

int StageActiveLayer::stageType() const
{
    return StageModel::kStageTypeActivity;
}

void StageActiveLayer::setUpTitle()
{
    ScreenTitle::setUp(this, ConfigDataModel::shareConfigDataModel()->getText(kTitleHdFb), "EventListLayer",
                       "eventListLayer.ccbi");
}

std::string StageActiveLayer::waitText(long secondsLeft)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // Whole hours, rounded down: 7199 seconds give 1 and are told as 119 minutes, 7200 give 2 and
    // are told as 2 hours.
    const long hours = secondsLeft / kSecondsPerHour;
    // Up to the second whole hour the minutes are told ("90 minutes", not
    // "1 hours").
    if (hours <= 1) {
        return eng::text::replaceFirst(config->getText(kTextInfo143), "<min>",
                                       std::to_string(secondsLeft / kSecondsPerMinute));
    }
    return eng::text::replaceFirst(config->getText(kTextInfo89), "<hour>", std::to_string(hours));
}

void StageActiveLayer::styleRow(StageUnitNode& row, NightmareStage& dungeon)
{
    if (eng::Sprite* mark = row.getType()) mark->setVisible(false);
    const long now = serverTime();
    if (windowOpen(dungeon, now)) {
        // True goes with an open window and false with a closed one, whatever the name suggests.
        row.setUnable(true);
        return;
    }
    if (eng::TextLabel* desc = row.getDescLabel()) desc->setText(waitText(dungeon.getStartTime() - now));
    row.setUnable(false);
}

void StageActiveLayer::chooseRow(int idx)
{
    NightmareStage* dungeon = rowAt(idx);
    // The window is tested again here because it can open or close after the row was styled.
    if (dungeon == nullptr || !windowOpen(*dungeon, serverTime())) return;
    StageModel::sharedStageModel()->setCurNightmareStage(dungeon);
    changeLayerWithAction("StageInfoLayer", "stageInfoLayer.ccbi");
}
