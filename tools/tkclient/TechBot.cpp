/*
 * Raises the first technology by one visit to its popup and one to its level-up screen, making one
 * decision per frame. The picture in the row opens the popup, which is flicked and closed; the row
 * itself then opens the level-up screen. There the technology's id and level are stored, and after
 * the question is confirmed the same technology is looked up again by id. The road finishes once
 * its level differs from the stored one and the result alert has been confirmed.
 */
#include "TechBot.h"

#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "View/Technology/TechMainLayer.h"
#include "View/Technology/TechPictureBox.h"
#include "View/Technology/TechUnitNode.h"
#include "View/Technology/TechUpgradeLayer.h"
#include "View/Technology/TripleTechInfoLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Map.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Technology/TechData.h"
#include "models/Technology/Technology.h"
#include "models/TechnologyModel.h"

namespace tkclient {

namespace {

// The popup opens in about half a second; its pages settle as quickly.
constexpr unsigned long long kPopupFrames = 30;
// A flick of 30 points to the left turns the popup to its next page.
constexpr float kFlickFromX = 200, kFlickToX = 170, kFlickY = 240;
// A tap anywhere on the popup closes it.
constexpr float kCloseX = 160, kCloseY = 240;
constexpr unsigned long long kAlertOpenFrames = 12;
// A step may take 3600 frames, 60 s at 60 frames a second, before the road is given up.
constexpr unsigned long long kStallFrames = 60 * 60;

Technology* technology(int techId)
{
    return TechnologyModel::sharedTechnologyModel()->getTechDict()->get<Technology>(techId);
}

std::string nameOf(const Technology* tech)
{
    return tech != nullptr && tech->getTechData() != nullptr ? textOf(tech->getTechData()->getTechName()) : "?";
}

// Serves the trace texts only, so a missing role or asset simply reads as 0 points.
int pointsLeft()
{
    Player* role = mainRole();
    return role != nullptr && role->getPlayerAsset() != nullptr ? role->getPlayerAsset()->getTechPoint() : 0;
}

// Null when the table is missing, when row 0 has no visible cell, or when the cell holds no
// technology row under the row tag.
TechUnitNode* firstRow(TechMainLayer* list)
{
    eng::TableCell* cell = list->tableView() != nullptr ? list->tableView()->visibleCell(0) : nullptr;
    return cell != nullptr ? dynamic_cast<TechUnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
}

}  // namespace

TechBot::TechBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string TechBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub's technology button";
        case Step::List:
            return "the technology list";
        case Step::Popup:
            return "the technology popup";
        case Step::Flicked:
            return "the popup's next page";
        case Step::Closed:
            return "the technology list after the popup";
        case Step::LevelUp:
            return "the level-up screen";
        case Step::Question:
            return "the level-up question";
        case Step::Result:
            return "the level-up result";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string TechBot::doneText() const
{
    return "the bot raised a technology";
}

// Done is included because it is entered in the same call that taps the result's OK, when that
// alert may still be on screen.
bool TechBot::expectsAlert() const
{
    return step_ == Step::Question || step_ == Step::Result || step_ == Step::Done;
}

// Steps are changed through here so that the time spent in a step is measured from its own start.
void TechBot::enter(Step step)
{
    step_ = step;
    markStep();
}

void TechBot::afterFrame()
{
    // Once the road has finished or failed nothing more is tapped, even though the bot may go on
    // calling after each frame.
    if (status_ != Status::Playing) return;
    if (framesInStep() > kStallFrames) {
        fail("the technology screens showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::List:
            return stepList();
        case Step::Popup:
            return stepPopup();
        case Step::Flicked:
            return stepFlicked();
        case Step::Closed:
            return stepClosed();
        case Step::LevelUp:
            return stepLevelUp();
        case Step::Question:
            return stepQuestion();
        case Step::Result:
            return stepResult();
        case Step::Done:
            return;
    }
}

void TechBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    if (tapNode(TapTargets::bySelector(hub, "onClickTech"), "technology")) enter(Step::List);
}

void TechBot::stepList()
{
    TechMainLayer* list = settledMainScreen<TechMainLayer>();
    if (list == nullptr) return;
    TechUnitNode* row = firstRow(list);
    if (row == nullptr || row->_avatar == nullptr) {
        fail("the technology list shows no row");
        return;
    }
    // Aims at the picture and not at the middle of the row, because the two lead to different
    // screens: the picture to the popup, the row to the level-up.
    const eng::Rect picture = TechPictureBox::of(*row->_avatar);
    tap(picture.midX(), picture.midY(), "the first technology's picture");
    enter(Step::Popup);
}

void TechBot::stepPopup()
{
    TripleTechInfoLayer* popup = mainPopup<TripleTechInfoLayer>();
    // The wait is counted from the tap on the picture, and the popup must also be there; a popup
    // that comes later than 30 frames is flicked as soon as it is found.
    if (popup == nullptr || framesInStep() < kPopupFrames) return;
    trace_.line("bot", "the technology popup is up");
    drag(eng::Point(kFlickFromX, kFlickY), eng::Point(kFlickToX, kFlickY), "flick to the next page");
    enter(Step::Flicked);
}

void TechBot::stepFlicked()
{
    // Gives the page turn its 30 frames, so that the closing tap does not fall into the flick's
    // movement.
    if (mainPopup<TripleTechInfoLayer>() == nullptr || framesInStep() < kPopupFrames) return;
    tap(kCloseX, kCloseY, "close the popup");
    enter(Step::Closed);
}

void TechBot::stepClosed()
{
    // The list lies under the popup, so the row is tapped only after the popup has gone; an
    // earlier tap would land on the popup.
    if (mainPopup<TripleTechInfoLayer>() != nullptr) return;
    TechMainLayer* list = settledMainScreen<TechMainLayer>();
    if (list == nullptr) return;
    // The middle of the shown part of the row, so a first row that is partly scrolled off can
    // still be tapped.
    const std::optional<eng::Point> row = TapTargets::rowCentre(list->tableView(), 0);
    if (!row) {
        fail("the technology list shows no first row");
        return;
    }
    tap(row->x, row->y, "the first technology");
    enter(Step::LevelUp);
}

void TechBot::stepLevelUp()
{
    if (settledMainScreen<TechUpgradeLayer>() == nullptr) return;
    Technology* tech = TechnologyModel::sharedTechnologyModel()->getCurTech();
    if (tech == nullptr) {
        fail("the level-up screen shows no technology");
        return;
    }
    // The id and the level are kept instead of the pointer, so the result can be checked against
    // whatever object the model holds by then.
    techId_ = tech->getTechID();
    levelBefore_ = tech->getTechLV();
    trace_.line("bot", "technology " + nameOf(tech) + " at level " + std::to_string(levelBefore_) + ", " +
                           std::to_string(pointsLeft()) + " points");
    // Without a title bar a null button is passed on, and the step changes only when tapNode
    // reports a tap.
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "level up")) enter(Step::Question);
}

void TechBot::stepQuestion()
{
    AlertBoxLayer* alert = openedAlert();
    // Entering this step marks the moment of the level-up tap, so the question has at least 12
    // frames to open before its text is read and OK is tapped.
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "asked: \"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::Result);
}

void TechBot::stepResult()
{
    Technology* tech = technology(techId_);
    AlertBoxLayer* alert = openedAlert();
    // The changed level is what tells the result from the question, whose alert may still be
    // closing when this step begins. With level 3 stored, an open alert is left alone until the
    // model shows another level, such as 4.
    if (tech == nullptr || tech->getTechLV() == levelBefore_ || alert == nullptr || framesInStep() < kAlertOpenFrames) {
        return;
    }
    trace_.line("bot", "told: \"" + alert->infoText() + "\"");
    // Composed after the change, so level and points are the new ones, for example "X raised from
    // level 3 to 4, 5 points left".
    const std::string how = nameOf(tech) + " raised from level " + std::to_string(levelBefore_) + " to " +
                            std::to_string(tech->getTechLV()) + ", " + std::to_string(pointsLeft()) + " points left";
    trace_.line("bot", how);
    // The road finishes only if the tap on OK went through; otherwise the step stays and tries
    // again on the next frame.
    if (tapNode(alertConfirmButton(alert), "OK")) {
        finish(how);
        enter(Step::Done);
    }
}

}  // namespace tkclient
