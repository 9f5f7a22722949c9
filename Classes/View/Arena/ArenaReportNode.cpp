/*
 * Shows one arena report in a row: result, round and stage, score, rank and hours. The layout
 * members must be bound before initWithData writes to them.
 */
#include "View/Arena/ArenaReportNode.h"

#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Arena/ArenaReport.h"
#include "util/ScreenText.h"

namespace {
constexpr int kWon = 1;
}  // namespace

bool ArenaReportNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_reportNode", _reportNode) || bind("_promoteNode", _promoteNode) || bind("_winLabel", _winLabel) ||
           bind("_rankLabel", _rankLabel) || bind("_timeLabel", _timeLabel) || bind("_roundLabel", _roundLabel) ||
           bind("_scoreLabel", _scoreLabel) || bind("_promoteLabel", _promoteLabel);
}

void ArenaReportNode::initWithData(ArenaReport* report)
{
    if (report == nullptr) return;
    // Both parts are set each time, so a reused row does not depend on what it showed before.
    ScreenText::show(_reportNode, true);
    ScreenText::show(_promoteNode, false);
    // Only 1 is a win; any other value shows the second text.
    ScreenText::setText(_winLabel, ScreenText::text(report->getIsWin() == kWon ? "text_info_229" : "text_info_230"));
    const int stage = report->getLevel();
    // A stage outside the named range leaves the round label as it was.
    if (stage >= 0 && stage <= kLastNamedStage) {
        const std::string round =
            eng::text::replaceFirst(ScreenText::text("text_info_228"), "<round>", std::to_string(report->getRound()));
        // The text keys count from 1 while stages count from 0: stage 0 reads "text_info_stage_1".
        const std::string stageKey = "text_info_stage_" + std::to_string(stage + 1);
        ScreenText::setText(_roundLabel, eng::text::replaceFirst(round, "<stage>", ScreenText::text(stageKey.c_str())));
    }
    ScreenText::setText(_scoreLabel, std::to_string(report->getScore()));
    ScreenText::setText(_rankLabel, std::to_string(report->getRank()));
    // The times are whole hours: 9 and 10 give "9:00 - 10:00".
    ScreenText::setText(_timeLabel, eng::formatString("%d:00 - %d:00", report->getStartTime(), report->getEndTime()));
}
