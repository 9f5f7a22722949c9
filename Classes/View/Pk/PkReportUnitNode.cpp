/*
 * Fills one row of the PK report list from a report, in one of three forms: common, arena or
 * promotion banner. initWithReport() takes the report type from the PK model, not from the report,
 * and hands over to showArena() or showCommon(). Each of these shows its own container node, hides
 * the other two, then writes the labels, sharing showHead() and timeText(). The layout members
 * must be bound before a report is shown.
 */
#include "View/Pk/PkReportUnitNode.h"

#include <cstdlib>
#include <ctime>

#include "View/Card/CardHeadNode.h"
#include "engine/core/Clock.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Pk/PvpReport.h"
#include "models/PkModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
constexpr int kFirstStage = 1;
// Must match the number of entries in kStageKeys, since getArenaLevel() relies on these bounds to
// stay inside the array.
constexpr int kLastStage = 7;
// The arena's first stage counts rounds; its sixth leads into the last.
constexpr int kRoundStage = 1;
constexpr int kFinalStage = 6;
// Every other stage is named as a part of the second.
constexpr int kKnockoutStage = 2;
// Tower posts with a name of their own; any other is the plain post.
constexpr int kSecondPost = 2;
constexpr int kThirdPost = 3;
// `battleResult` of a lost fight.
constexpr int kLost = 2;

// Ordered by stage: stage 1 is entry 0, so the order here decides which name a stage gets.
const char* const kStageKeys[] = {kTextInfoStage1, kTextInfoStage2, kTextInfoStage3, kTextInfoStage4,
                                  kTextInfoStage5, kTextInfoStage6, kTextInfoStage7};

const char* postKey(int postId)
{
    if (postId == kSecondPost) return kTextInfo40;
    if (postId == kThirdPost) return kTextInfo41;
    return kTextInfo39;
}

/// The mark of a rob: a loss of either counts first, then a gain, then
/// the fight's result.
const char* robMark(const PvpReport& report)
{
    // One loss outweighs any gain: coin +50 with chip -1 is marked down. The result matters only
    // when both are 0.
    if (report.getCoin() < 0 || report.getChip() < 0) return PkReportUnitNode::kDownFrame;
    if (report.getCoin() > 0 || report.getChip() > 0) return PkReportUnitNode::kUpFrame;
    if (report.getBattleResult() == PvpReport::kWon) return PkReportUnitNode::kUpFrame;
    if (report.getBattleResult() == kLost) return PkReportUnitNode::kDownFrame;
    return PkReportUnitNode::kKeepFrame;
}
}  // namespace

bool PkReportUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    // The names are tried in turn and the chain stops at the first one that binds; a name not
    // listed gives false.
    eng::MemberBinder bind(this, target, name, node);
    return bind("_commonReportNode", _commonReportNode) || bind("_arenaReportNode", _arenaReportNode) ||
           bind("_promoteReportNode", _promoteReportNode) || bind("_resultValueLabel1", _resultValueLabel1) ||
           bind("_resultValueLabel2", _resultValueLabel2) || bind("_rankValueLabel", _rankValueLabel) ||
           bind("_timeValueLabel", _timeValueLabel) || bind("_roundValueLabel", _roundValueLabel) ||
           bind("_scoreValueLabel", _scoreValueLabel) || bind("_promoteValueLabel", _promoteValueLabel) ||
           bind("_nameLabel", _nameLabel) || bind("_levelLabel", _levelLabel) || bind("_timeLabel", _timeLabel) ||
           bind("_upDownLabel", _upDownLabel) || bind("_cardAvatar", _cardAvatar) || bind("_upDown", _upDown) ||
           bind("_coin", _coin) || bind("_chip", _chip) || bind("_rankDisplayLabel", _rankDisplayLabel) ||
           bind("_scroeDisplayLabel", _scroeDisplayLabel) || bind("_headPlaceholder", _headPlaceholder) ||
           bind("_bg", _bg);
}

void PkReportUnitNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
}

std::string PkReportUnitNode::getArenaLevel(int stage)
{
    // Stages outside 1 to 7 give an empty text, which also covers callers that ask for the stage
    // after the last.
    if (stage < kFirstStage || stage > kLastStage) return std::string();
    return ScreenText::text(kStageKeys[stage - kFirstStage]);
}

std::string PkReportUnitNode::timeText(int time)
{
    const std::tm local = eng::Clock::shared().localTime(static_cast<std::time_t>(time));
    // tm_mon counts from 0, hence the + 1. The month, day and hour are not padded, so 7 March at
    // five past nine reads "3/7   9:05:00".
    return eng::formatString("%d/%d   %d:%02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec);
}

bool PkReportUnitNode::initWithReport(PvpReport* report)
{
    // A null report still counts as success and leaves the row as it was.
    if (report == nullptr) return true;
    const int type = PkModel::sharedPkModel()->getReportType();
    if (type == PvpReport::kTypeArena) {
        showArena(report);
    } else {
        showCommon(report, type);
    }
    return true;
}

void PkReportUnitNode::showHead(PvpReport* report)
{
    // Both the picture and the evolve icon go on the avatar, so a layout without one gets neither.
    if (_cardAvatar == nullptr) return;
    (void)PictureUtil::showImage(_cardAvatar, std::to_string(report->getPic()) + "_head.png");
    CardHeadNode::addEvolveIcon(_cardAvatar, report->getEvolveStatus());
}

void PkReportUnitNode::showMark(const char* frame)
{
    if (_upDown != nullptr) (void)PictureUtil::showFrame(_upDown, frame);
}

void PkReportUnitNode::showCommon(PvpReport* report, int type)
{
    // The three containers are switched together, so that whatever form the row had before, one
    // remains visible.
    ScreenText::show(_commonReportNode, true);
    ScreenText::show(_arenaReportNode, false);
    ScreenText::show(_promoteReportNode, false);
    ScreenText::setText(_nameLabel, TextValue::of(report->getName()));
    ScreenText::setText(_levelLabel, eng::formatString("Lv.%d", report->getLevel()));
    showHead(report);
    ScreenText::setText(_timeLabel, timeText(report->getTime()));
    switch (type) {
        case PvpReport::kTypeSolo: {
            // For solo fights getRank() carries the change in rank, whereas showArena() prints the
            // same field as a rank.
            const int change = report->getRank();
            // A rank change below 0 is a climb.
            showMark(change == 0 ? kKeepFrame : (change < 0 ? kUpFrame : kDownFrame));
            // Widened before std::abs, because the lowest int has no positive counterpart in int.
            // A change of -3 shows the up mark and "3"; a change of 0 hides the number.
            ScreenText::setText(_upDownLabel, std::to_string(std::abs(static_cast<long long>(change))));
            ScreenText::show(_upDownLabel, change != 0);
            ScreenText::show(_coin, false);
            ScreenText::show(_chip, false);
            break;
        }
        case PvpReport::kTypeRob:
            showMark(robMark(*report));
            // Any non-zero amount shows its icon, gain or loss alike; the direction is told by the
            // mark alone.
            ScreenText::show(_coin, report->getCoin() != 0);
            ScreenText::show(_chip, report->getChip() != 0);
            break;
        case PvpReport::kTypeTower:
            ScreenText::show(_coin, false);
            ScreenText::show(_chip, false);
            ScreenText::show(_upDownLabel, true);
            // Every result other than a win takes the lost branch here, unlike robMark(), which
            // keeps a neutral mark for results it does not know.
            if (report->getBattleResult() == PvpReport::kWon) {
                showMark(kUpFrame);
                const std::string tower = eng::text::replaceFirst(ScreenText::text(kTextInfo38), "<tower>",
                                                                  std::to_string(report->getTowerId()));
                // A win is worded as the tower's number followed by the name of the post, joined
                // without a separator.
                ScreenText::setText(_upDownLabel, tower + ScreenText::text(postKey(report->getPostId())));
            } else {
                showMark(kDownFrame);
                ScreenText::setText(_upDownLabel, ScreenText::text(kTextInfo50));
            }
            break;
        case PvpReport::kTypeFive:
            // The casts give the braced list a single element type; with mixed pointer types the
            // loop's list could not be deduced.
            for (eng::Node* node : {static_cast<eng::Node*>(_upDown), static_cast<eng::Node*>(_coin),
                                    static_cast<eng::Node*>(_chip), static_cast<eng::Node*>(_upDownLabel)})
                ScreenText::show(node, false);
            break;
        // An unknown type still has its name, level, head and time filled in above; the mark and
        // its companions stay as they were.
        default:
            break;
    }
}

void PkReportUnitNode::showArena(PvpReport* report)
{
    // Hidden before the forms part, so this applies to the banner and to the ordinary arena report
    // alike.
    for (eng::Node* node :
         {static_cast<eng::Node*>(_rankDisplayLabel), static_cast<eng::Node*>(_rankValueLabel),
          static_cast<eng::Node*>(_scroeDisplayLabel), static_cast<eng::Node*>(_scoreValueLabel), _commonReportNode})
        ScreenText::show(node, false);
    // Above 0 this is the stage the player was promoted from: 3 fills in the names of stages 3 and
    // 4. The banner needs no head, level or fight result, so the method returns early.
    const int promoted = report->getIsPromoted();
    if (promoted > 0) {
        ScreenText::show(_arenaReportNode, false);
        ScreenText::show(_promoteReportNode, true);
        std::string text = eng::text::replaceFirst(ScreenText::text(kTextInfo231), "<stage1>", getArenaLevel(promoted));
        // Works on the text from the first replacement; starting again from the template would
        // lose the first stage's name.
        ScreenText::setText(_resultValueLabel2, eng::text::replaceFirst(text, "<stage2>", getArenaLevel(promoted + 1)));
        ScreenText::show(_headPlaceholder, false);
        if (_bg != nullptr) (void)PictureUtil::showFrame(_bg, kBannerGround);
        return;
    }
    // Undoes what the banner form hides, in case the same node showed a promotion before. The
    // background is set again for the same reason.
    ScreenText::show(_headPlaceholder, true);
    ScreenText::show(_arenaReportNode, true);
    if (_bg != nullptr) (void)PictureUtil::showFrame(_bg, kArenaGround);
    ScreenText::show(_promoteReportNode, false);
    ScreenText::setText(_levelLabel, eng::formatString("Lv.%d", report->getLevel()));
    const int stage = report->getArenaLevel();
    std::string round;
    // Three wordings: stage 1 names itself and gives the round's number; stage 6 names itself with
    // stage 7 in the round's place; any other, such as 4, is given as stage 2 with its own name as
    // the round.
    if (stage == kRoundStage) {
        round = eng::text::replaceFirst(ScreenText::text(kTextInfo228), "<stage>", getArenaLevel(kRoundStage));
        round = eng::text::replaceFirst(round, "<round>", std::to_string(report->getRound()));
    } else if (stage == kFinalStage) {
        round = eng::text::replaceFirst(ScreenText::text(kTextInfoArena1), "<stage>", getArenaLevel(kFinalStage));
        round = eng::text::replaceFirst(round, "<round>", getArenaLevel(kFinalStage + 1));
    } else {
        round = eng::text::replaceFirst(ScreenText::text(kTextInfoArena1), "<stage>", getArenaLevel(kKnockoutStage));
        // A stage outside 1 to 7 leaves the round's place in the text empty, as getArenaLevel()
        // returns nothing for it.
        round = eng::text::replaceFirst(round, "<round>", getArenaLevel(stage));
    }
    ScreenText::setText(_roundValueLabel, round);
    ScreenText::setText(_resultValueLabel1,
                        ScreenText::text(report->getBattleResult() == PvpReport::kWon ? kTextInfo229 : kTextInfo230));
    ScreenText::setText(_scoreValueLabel, std::to_string(report->getScore()));
    ScreenText::setText(_rankValueLabel, std::to_string(report->getRank()));
    ScreenText::setText(_timeValueLabel, timeText(report->getTime()));
    showHead(report);
}
