/*
 * Lists the chapters below a fast-start row and opens the one touched. onNodeLoaded adds up the
 * stars of all chapters once, and that total serves the title bar, the rows and the entry
 * requirement. Row 0 goes through startFastBattle, other rows through openChapter; both store
 * their choice in the shared stage model, then change the screen or send a request for the list
 * they lack.
 */
#include "View/Stage/StageLayer.h"

#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/Stage/StageUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/TableCell.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/ModelPosts.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/Stage/StageData.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"

namespace {

using ScreenText::text;

// A fast start takes the first stranger at once only with more than these.
constexpr std::size_t kFewStrangers = 2;
constexpr int kLastChapter = 1;

eng::List* chapters()
{
    return StageModel::sharedStageModel()->getStageList();
}

void alert(const std::string& message)
{
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(message.c_str(), nullptr);
}
}  // namespace

StageLayer::~StageLayer()
{
    // Removes the tutorial observers added in onNodeLoaded, which would otherwise outlive the
    // layer they call.
    eng::Notifications::shared().forgetAll(this);
    ScreenList::release(tableView_.get());
}

void StageLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    starTotal_ = 0;
    for (eng::Object* object : *chapters()) starTotal_ += static_cast<Stage*>(object)->getCurStageStars();
    // The extra row is the fast start, so five chapters make six rows. Total and count are ready
    // before the table is added because its rows use both.
    rowCount_ = static_cast<int>(chapters()->size()) + 1;
    tableView_ = ScreenList::addTo(this, this, this);
    SlideInLayer::onNodeLoaded(node, loader);

    if (TitleLayer* bar = ScreenTitle::bar()) {
        bar->setTitleInfo(eng::Text::create(text(kTitleStage)), eng::Text::create(text(kButtonNightmare)), nullptr);
        bar->setBackMenu("HomeLayer", "homeLayer.ccbi");
        bar->setButton("NightmareStageLayer", "nightmareStageLayer.ccbi");
        bar->setSwordMenuDelegate(this);
        bar->updateSwordMenu();
        for (eng::Object* object : *StageModel::sharedStageModel()->getNightmareStageList()) {
            if (static_cast<NightmareStage*>(object)->getStageStatus() != NightmareStage::kStatusNew) continue;
            // One new nightmare stage is enough to make the button blink, so the search ends at
            // the first.
            bar->blinkBtn();
            break;
        }
    }
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &StageLayer::guideToLevel, guideStepName(2));
    centre.observe(this, &StageLayer::guideToFb, guideStepName(45));
}

const char* StageLayer::textLeftInfoLabel()
{
    // A member holds the string because its bare pointer is returned; the pointer is good until
    // the next call.
    leftInfo_ = text(kLeftInfo9) + std::to_string(starTotal_);
    return leftInfo_.c_str();
}

int StageLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size StageLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* StageLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, "stageUnitNode.ccbi");
    if (auto* row = dynamic_cast<StageUnitNode*>(cell->childByTag(ScreenList::kRowTag))) {
        if (idx == 0) {
            row->initWithFastStart();
        } else {
            // Row 1 is chapter 0. The total goes along so that the row can be drawn against the
            // player's stars.
            row->initWithStage(chapters()->at<Stage>(static_cast<std::size_t>(idx - 1)), starTotal_);
        }
    }
    return cell;
}

void StageLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    chooseRow(cell->index());
}

void StageLayer::chooseRow(int idx)
{
    // Rows 0 and 1 both map to chapter 0, so a fast start passes the same checks as the first
    // chapter's own row.
    Stage* chapter = chapters()->at<Stage>(idx <= 0 ? 0 : static_cast<std::size_t>(idx - 1));
    if (chapter == nullptr) return;
    StageData* row = ConfigDataModel::shareConfigDataModel()->getStageData(chapter->getStageId());
    // This mark is tested before the stars: such a chapter gives its alert however many stars the
    // player has.
    if (row != nullptr && row->getIsLast() == kLastChapter) {
        alert(kAlertInfo45);
        return;
    }
    const int requireStar = row != nullptr ? row->getRequireStar() : 0;
    if (requireStar > starTotal_) {
        // The alert names the missing stars: 30 required and 24 won put 6 in place of "<cnt>". A
        // chapter without a record requires 0 and is not held back.
        alert(eng::text::replaceFirst(text(kTextInfo52), "<cnt>", std::to_string(requireStar - starTotal_)));
        return;
    }
    if (idx <= 0) {
        startFastBattle();
        return;
    }
    // The stage model is shared, so the flag from an earlier fast start has to be cleared before a
    // normal choice.
    StageModel::sharedStageModel()->setIsFastBattle(false);
    openChapter(chapter);
}

void StageLayer::openChapter(Stage* chapter)
{
    // The current chapter is set before the branch because ChooseLevelLayer reads it while loading
    // and takes its rows from it.
    StageModel::sharedStageModel()->setCurStage(chapter);
    // Levels already held are shown at once; an empty list is requested by chapter id instead, and
    // the screen is not changed here.
    if (!chapter->getLevelList()->empty()) {
        changeLayerWithAction("ChooseLevelLayer", "chooseLevelLayer.ccbi");
        return;
    }
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, chapter->getStageId());
    SocketClient::shareSocketClient()->sendData(kCmdLevelList, body);
}

void StageLayer::startFastBattle()
{
    StageModel* stages = StageModel::sharedStageModel();
    Stage* first = chapters()->at<Stage>(0);
    stages->setStageType(StageModel::kStageTypeChapter);
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeStage);
    stages->setCurStage(first);
    stages->setCurLevel(first->getLevelList()->at<Level>(0));
    stages->setIsNewFriend(true);
    stages->setIsFastBattle(true);
    // The flags are set before the strangers are counted, so they hold both for the direct start
    // and for the one that has to request helpers.
    stages->setIsFastBattleNeedFriend(true);
    eng::List* strangers = stages->getStrangerList();
    if (strangers->size() > kFewStrangers) {
        Friend* helper = strangers->at<Friend>(0);
        // With three or more strangers the first in the list is taken without asking the player,
        // and its type is set before it becomes the current friend.
        helper->setFriendType(Friend::kTypeReinforce);
        stages->setCurFriend(helper);
        changeLayerWithAction("BattleReadyLayer", "battleReadyLayer.ccbi");
        return;
    }
    SocketClient::shareSocketClient()->sendData(kCmdHelperList, RequestBody::withPlayerId());
}

void StageLayer::guideToLevel(eng::Object*)
{
    Stage* chapter = chapters()->at<Stage>(0);
    // The tutorial goes straight to the first chapter, without the star and last-chapter checks of
    // chooseRow.
    if (chapter != nullptr) openChapter(chapter);
}

void StageLayer::guideToFb(eng::Object*)
{
    changeLayerWithAction("NightmareStageLayer", "nightmareStageLayer.ccbi");
}
