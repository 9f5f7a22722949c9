/*
 * Turns the guide model's teach step into a list of rows and sends a server command when a row is
 * tapped. onNodeLoaded reads the step, fixes rowCount_ from it and reloads the table, whose
 * callbacks map a row index back to a lesson number. Claiming takes two messages in order: the
 * claim's answer arms rewardArmed_, and the reward list that follows moves the step to 4 and
 * redraws. Skipping runs from the title bar's right button through an alert to its own command,
 * and ends by leaving for the home screen.
 */
#include "View/OtherSystems/TeachLayer.h"

#include "View/GuideLayer.h"
#include "View/Stage/LevelUnitNode.h"
#include "View/TitleLayer.h"
#include "engine/actions/Forever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TableCell.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/DeviceModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Stage/LevelData.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using ScreenText::text;

constexpr int kTallDevice = 2;
constexpr float kTallListHeight = 428;
constexpr float kListHeight = 340;
constexpr float kListY = 53;
constexpr float kWobbleSeconds = 0.12f;
constexpr float kWobbleDegrees = 25;
constexpr float kWobblePause = 0.48f;
// Second-tutorial steps the screen hands on.
constexpr int kSuperTagOpened = 1501;
constexpr int kSuperTagAfterLoss = 1505;
constexpr int kSuperTagRewarded = 1507;
// Indexed by lesson - 1, so it needs an entry for each of the kLessonCount lessons.
constexpr int kSuperTagLessons[] = {1001, 1101, 1201};

// The whole body of the claim and the first part of the lesson start. Without a player it holds an
// empty string in place of the id.
std::string playerIdBody()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    return body;
}

TitleLayer* titleBar()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    return main != nullptr ? main->getTitleLayer() : nullptr;
}

}  // namespace

bool TeachLayer::init()
{
    if (!BaseLayer::init()) return false;
    GuideLayer::loadArt();
    return true;
}

TeachLayer::~TeachLayer()
{
    // The notification centre holds callbacks on this layer; left there, a late answer could reach
    // a destroyed object.
    eng::Notifications::shared().forgetAll(this);
}

bool TeachLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bx", _bx) || bind("_progressBarNode", _progressBarNode) || bind("_progressLabel", _progressLabel);
}

void TeachLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // A member the layout lacks is reported; the screen is built without it.
    if (_bx == nullptr) ENG_LOG_BINDING_FAILURE();
    if (_progressBarNode == nullptr) ENG_LOG_BINDING_FAILURE();
    if (_progressLabel == nullptr) ENG_LOG_BINDING_FAILURE();
    CcbLoaderUtil::parseText(this);
    GuideModel* guide = GuideModel::sharedGuideModel();
    const int teachStep = guide->getTeachStep();
    MainGameController* main = MainGameController::sharedMainGameController();

    TitleLayer* title = titleBar();
    if (title != nullptr) {
        title->setTitleInfo(eng::Text::create(text(kTextInfo1001)), nullptr, nullptr);
        title->setBackMenu("HomeLayer", "homeLayer.ccbi");
        // The delegate is set before the update so that the title bar can ask this layer for its
        // right caption.
        title->setSwordMenuDelegate(this);
        title->updateSwordMenu();
    }
    // While the teaching is open the back menu stays hidden. Two places show it again: the
    // accepted skip in doPassed and the arrived reward in doGotRewardList.
    if (!guide->getTeachPassed() && teachStep < kRewardClaimed) {
        if (title != nullptr) title->hideBackMenu();
        if (_bx != nullptr) {
            // The turns of +25, -25, -25 and +25 degrees add up to zero, so each round of the
            // endless loop ends at the angle it began with and the picture does not drift.
            _bx->run(eng::Forever::create(eng::Sequence::create({eng::RotateBy::create(kWobbleSeconds, kWobbleDegrees),
                                                                 eng::RotateBy::create(kWobbleSeconds, -kWobbleDegrees),
                                                                 eng::RotateBy::create(kWobbleSeconds, -kWobbleDegrees),
                                                                 eng::RotateBy::create(kWobbleSeconds, kWobbleDegrees),
                                                                 eng::Wait::create(kWobblePause)})));
        }
        if (guide->getIsBattleLose()) {
            // A loss is told once: with the flag cleared, the next visit without a new loss gets
            // the tag of its step again.
            guide->setIsBattleLose(false);
            guide->setSuperGuideTag(kSuperTagAfterLoss);
        } else {
            // Steps 0 to 3 give the tags 1501 to 1504, which end just short of the after-loss tag
            // 1505.
            guide->setSuperGuideTag(kSuperTagOpened + teachStep);
        }
        if (main != nullptr) main->showSuperGuideLayer();
    }

    progressBar_ = eng::ProgressBar::create(eng::Sprite::fromFrameName(kBarFrame));
    if (progressBar_ != nullptr) {
        progressBar_->setKind(eng::ProgressKind::Bar);
        progressBar_->setMidpoint(eng::Point(0, 0.5f));
        progressBar_->setBarChangeRate(eng::Point(1, 0));
        // Integer division: steps 1, 2 and 3 give 33, 66 and 100 percent.
        progressBar_->setPercent(static_cast<float>(teachStep * 100 / kLessonCount));
        if (_progressBarNode != nullptr) _progressBarNode->add(progressBar_);
    }
    if (_progressLabel != nullptr) {
        if (teachStep < kRewardClaimed) {
            // The count is appended to the label's own text, so this must run once per loaded
            // label; at step 2 it adds "2/3".
            _progressLabel->setText(eng::formatString("%s%d/3", _progressLabel->text().c_str(), teachStep));
        } else {
            _progressLabel->setText(text(kTextInfo1008));
        }
    }

    // The won lessons plus the next one, clamped at both ends: step 0 or less gives 1 row, 1 gives
    // 2, 2 gives 3, and 3 or more gives 4, where the fourth is the reward row. It has to be set
    // before the reload below, which needs the count.
    rowCount_ = teachStep <= 0 ? 1 : teachStep >= kLessonCount ? kLessonCount + 1 : teachStep + 1;

    const bool tall = DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDevice;
    tableView_ = eng::TableView::create(this, eng::Size(kRowWidth, tall ? kTallListHeight : kListHeight));
    tableView_->setMaxOffsetExtra(eng::Point(0, 56));
    tableView_->setMinOffsetExtra(eng::Point(0, 10));
    tableView_->setDirection(eng::ScrollDirection::Vertical);
    tableView_->setPosition(0, kListY);
    tableView_->setDelegate(this);
    tableView_->setFillOrder(eng::FillOrder::TopDown);
    add(tableView_, 0, kShiftLeftTag);
    tableView_->reload();
    tableView_->setClipsToBounds(false);

    loadLayerWithAction();

    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &TeachLayer::doGotRewardList, kPostRewardList);
    observeCommand(this, kCmdSkipTeach, &TeachLayer::doPassed);
    observeCommand(this, kCmdClaimTeachReward, &TeachLayer::doClaimAnswered);
}

int TeachLayer::numberOfCellsInTableView(eng::TableView*)
{
    return rowCount_;
}

eng::Size TeachLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

// A new cell gets its row widget once, under kRowTag; a recycled one finds it there again and is
// only refilled. With four rows, index 0 is the reward and indexes 1 to 3 are lessons 3 to 1; with
// two rows, indexes 0 and 1 are lessons 2 and 1.
eng::TableCell* TeachLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = table->reusableCell();
    if (cell == nullptr) {
        cell = eng::TableCell::create();
        if (eng::Node* row = eng::LayoutReader().read("levelUnitNode.ccbi")) {
            row->setPosition(0, 0);
            cell->add(row, 0, kRowTag);
        } else {
            eng::log("TeachLayer: levelUnitNode.ccbi could not be read; the row is empty");
        }
    }
    eng::Node* row = cell->childByTag(kRowTag);
    if (row == nullptr) return cell;
    if (rowCount_ == kLessonCount + 1 && idx == 0) {
        fillRewardRow(row);
    } else {
        fillLessonRow(row, rowCount_ - idx);
    }
    return cell;
}

void TeachLayer::fillRewardRow(eng::Node* node)
{
    auto* row = dynamic_cast<LevelUnitNode*>(node);
    if (row == nullptr) return;
    row->setStar(-1);
    if (row->getNameLabel() != nullptr) row->getNameLabel()->setText(text(kTextInfo1004));
    // Above 3 means step 4, the claimed state; at step 3 the reward is still to be taken.
    const bool claimed = GuideModel::sharedGuideModel()->getTeachStep() > kLessonCount;
    if (row->getDescLabel() != nullptr) row->getDescLabel()->setText(text(claimed ? kTextInfo1008 : kTextInfo1005));
    if (row->getType() != nullptr) row->getType()->setVisible(false);
    if (eng::Node* head = row->getHeadPlaceholder()) {
        head->removeAll();
        if (eng::Sprite* picture = eng::Sprite::fromFrameName(kRewardHeadFrame)) head->add(picture);
    }
}

void TeachLayer::fillLessonRow(eng::Node* node, int lesson)
{
    auto* row = dynamic_cast<LevelUnitNode*>(node);
    if (row == nullptr) return;
    // A reused row forgets what it showed before.
    if (eng::Node* head = row->getHeadPlaceholder()) head->removeAll();
    if (row->getNameLabel() != nullptr) row->getNameLabel()->setText("");
    if (row->getDescLabel() != nullptr) row->getDescLabel()->setText("");
    if (row->getType() != nullptr) row->getType()->setVisible(false);
    row->setStar(-1);
    // Without its record a lesson row stays empty but can still be started:
    // the server knows the lesson by its number.
    if (LevelData* data = ConfigDataModel::shareConfigDataModel()->getTeachLevelData(lesson)) {
        row->initWithTeachLevelData(data);
    }
}

// Reads the index by the same rule as tableCellAtIndex, so the two must change together. Taps are
// ignored while the layer is moving.
void TeachLayer::tableCellTouched(eng::TableView*, eng::TableCell* cell)
{
    if (getIsMoving() || cell == nullptr) return;
    GuideModel* guide = GuideModel::sharedGuideModel();
    const int idx = cell->index();
    if (rowCount_ == kLessonCount + 1 && idx == 0) {
        // At step 3 a tap sends the claim; at step 4 the row is still listed but a tap does
        // nothing.
        if (guide->getTeachStep() < kRewardClaimed) {
            SocketClient::shareSocketClient()->sendData(kCmdClaimTeachReward, playerIdBody());
        }
        return;
    }
    const int lesson = rowCount_ - idx;
    if (lesson < 1 || lesson > kLessonCount) return;
    guide->setSuperGuideTag(kSuperTagLessons[lesson - 1]);
    // True for a lesson not yet won: at step 1, lesson 2 counts as the next level and lesson 1 is
    // a replay.
    guide->setIsNextLevel(guide->getTeachStep() < lesson);
    std::string body = playerIdBody();
    ParseUtil::writeInt(body, lesson);
    SocketClient::shareSocketClient()->sendData(kCmdStartLesson, body);
    BattleModel::shareBattleModel()->setBattleType(BattleModel::kBattleTypeTeach);
}

const char* TeachLayer::textRightMenuItemLabel()
{
    GuideModel* guide = GuideModel::sharedGuideModel();
    if (guide->getTeachPassed() || guide->getTeachStep() >= kRewardClaimed) return nullptr;
    // Kept in a member because the returned pointer must outlive this call; it holds until the
    // caption is assigned again.
    rightCaption_ = text(kTextInfo1003);
    return rightCaption_.c_str();
}

void TeachLayer::onClickRight()
{
    if (auto* scene = BaseController::running()) {
        scene->showAlertBox(text(kTextInfo1010).c_str(), 2, this);
    }
}

void TeachLayer::onClickAlertOK()
{
    GuideModel::sendSkipTeach();
}

void TeachLayer::doPassed(eng::Object* answer)
{
    if (!GuideModel::isSkipAccepted(answer)) {
        if (auto* scene = BaseController::running()) {
            scene->showAlertBox(kRefusedAlert, nullptr);
        }
        return;
    }
    if (TitleLayer* title = titleBar()) title->showBackMenu();
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->setIsBottomWillShow(true);
    // Recorded before the change of screen, so the home screen opens with the teaching already
    // over.
    GuideModel::sharedGuideModel()->setTeachPassed(true);
    changeLayerWithAction("HomeLayer", "homeLayer.ccbi");
}

void TeachLayer::doClaimAnswered(eng::Object*)
{
    rewardArmed_ = true;
}

void TeachLayer::doGotRewardList(eng::Object* rewards)
{
    // Another reward that arrives while the screen is open is not this one.
    if (!rewardArmed_) return;
    // Disarmed at once, so one answered claim accepts one reward list.
    rewardArmed_ = false;
    GuideModel* guide = GuideModel::sharedGuideModel();
    // The step moves first because the calls below depend on it: the reload redraws the reward row
    // as claimed, and textRightMenuItemLabel now returns null, so the skip caption goes. rowCount_
    // is not touched, so the rows stay the same.
    guide->setTeachStep(kRewardClaimed);
    if (tableView_ != nullptr) tableView_->reload();
    if (_progressLabel != nullptr) _progressLabel->setText(text(kTextInfo1008));
    if (TitleLayer* title = titleBar()) {
        title->updateSwordMenu();
        title->showBackMenu();
    }
    guide->setDontShowSyn(true);
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main != nullptr) {
        // The cast gives null when the payload is not a list, and that null is passed on.
        main->showStageReward(dynamic_cast<eng::List*>(rewards));
        main->setIsBottomWillShow(true);
    }
    guide->setSuperGuideTag(kSuperTagRewarded);
}
