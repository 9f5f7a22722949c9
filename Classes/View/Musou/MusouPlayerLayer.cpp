/*
 * Draws the positions of a tower from the model's player dictionary and turns a touch on a row
 * into an attack. Loading the layout fills the texts, builds the rows and starts observing
 * kPostTowerOccupied; that notification fetches the dictionary again and rebuilds everything. A
 * touch stores selectedPos, which processAttackMusou reads, either at once or after the player has
 * confirmed a question. MusouAttackRule decides the outcome, and this screen carries it out as an
 * alert, a scene change or nothing.
 */
#include "View/Musou/MusouPlayerLayer.h"

#include "View/Musou/MusouPlayerNode.h"
#include "View/ScreenTitle.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/Musou/MusouAttackRule.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/Tower.h"
#include "models/Musou/TowerData.h"
#include "models/MusouModel.h"
#include "models/SceneTarget.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
// Divides a holder's end time, which is in milliseconds, into the minutes shown.
constexpr int kMillisPerMinute = 60000;
constexpr int kTwoButtons = 2;

MusouModel* model()
{
    return MusouModel::sharedMusouModel();
}
}  // namespace

MusouPlayerLayer::~MusouPlayerLayer()
{
    // The observer registered in onNodeLoaded refers to this object, so it must be gone before the
    // object is, or a later notification would call into freed memory.
    eng::Notifications::shared().forgetAll(this);
}

bool MusouPlayerLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_playerNode", _playerNode) || bind("_infoLabel", _infoLabel) || bind("_speedLabel1", _speedLabel1) ||
           bind("_speedLabel2", _speedLabel2) || bind("_speedLabel3", _speedLabel3) || bind("_sprite1", _sprite1) ||
           bind("_sprite2", _sprite2) || bind("_sprite3", _sprite3) || bind("_lastLabel1", _lastLabel1) ||
           bind("_lastLabel2", _lastLabel2) || bind("_lastLabel3", _lastLabel3);
}

void MusouPlayerLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    // The holders' reward icons.
    if (!eng::SpriteFrames::shared().addSheet("sign.plist")) eng::log("MusouPlayerLayer: sign.plist could not be read");
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(0);
    // ccTouchBegan accepts every touch, so swallowing them would keep them from the listeners that
    // come after this screen.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    // The title names the tower being fought, while the description below comes from the chosen
    // tower; either may be null.
    TowerData* fought = model()->getFightTower();
    ScreenTitle::setUp(this, TextValue::of(fought != nullptr ? fought->getTowerName() : nullptr), "MusouListLayer",
                       "musouListLayer.ccbi");
    playerDict = model()->getMusouPlayerDict();
    Tower* chosen = model()->getChooseTower();
    TowerData* chosenData = chosen != nullptr ? chosen->getTowerData() : nullptr;
    ScreenText::setText(_infoLabel, TextValue::of(chosenData != nullptr ? chosenData->getDesc() : nullptr));
    // Needs both earlier steps: the icons are frames of the sheet added above, and the holders are
    // read from playerDict.
    readyOccupyPosInfo();
    SlideInLayer::onNodeLoaded(node, loader);
    eng::Notifications::shared().observe(this, &MusouPlayerLayer::doGotTowerAttackOccupy, kPostTowerOccupied);
}

void MusouPlayerLayer::readyOccupyPosInfo()
{
    // Old rows must go first, because ccTouchEnded takes a row's index among the children as its
    // position. Leftover rows would also lie under the new ones.
    if (_playerNode != nullptr) _playerNode->removeAll();
    for (eng::Node* part : std::initializer_list<eng::Node*>{_speedLabel1, _speedLabel2, _speedLabel3, _sprite1,
                                                             _sprite2, _sprite3, _lastLabel1, _lastLabel2, _lastLabel3})
        ScreenText::show(part, false);
    // Rows start half a window left of the row holder's origin: a window 320 wide gives -160.
    const float left = -eng::SceneRunner::shared().windowSize().width / 2;
    for (int position = 1; position <= kPositions; ++position) {
        MusouPlayer* holder = playerDict != nullptr ? playerDict->get<MusouPlayer>(position) : nullptr;
        if (_playerNode != nullptr) {
            if (auto* row = eng::LayoutReader().readAs<MusouPlayerNode>("musouPlayerNode.ccbi")) {
                // Positions 1, 2 and 3 land at y = 55, 0 and -55, from top to bottom.
                row->setPosition(eng::Point(left, kRowStep - kRowStep * static_cast<float>(position - 1)));
                _playerNode->add(row);
                row->initWithMusouPlayer(holder, position);
            } else {
                eng::log("MusouPlayerLayer: musouPlayerNode.ccbi could not be read");
            }
        }
        // showHolderLabels uses the holder and its reward without testing them, so this check is
        // its precondition. For a free position the labels stay hidden, as set above.
        if (holder != nullptr && holder->getMusouReward() != nullptr) showHolderLabels(position);
    }
}

void MusouPlayerLayer::showHolderLabels(int position)
{
    eng::TextLabel* const speeds[kPositions] = {_speedLabel1, _speedLabel2, _speedLabel3};
    eng::Sprite* const sprites[kPositions] = {_sprite1, _sprite2, _sprite3};
    eng::TextLabel* const lasts[kPositions] = {_lastLabel1, _lastLabel2, _lastLabel3};
    auto* holder = playerDict->get<MusouPlayer>(position);
    const std::string minutes = ScreenText::text(kTextInfo223);
    // Positions count from 1 and the arrays from 0, so position 3 uses index 2.
    const int i = position - 1;
    // A speed of 5 and a speed time of 30 give "5/30" followed by the minutes text.
    ScreenText::setText(speeds[i],
                        eng::formatString("%d/%d%s", holder->getSpeed(), holder->getSpeedTime(), minutes.c_str()));
    // A reward type without an icon keeps the sprite hidden.
    const bool icon = MusouPlayerNode::showRewardIcon(sprites[i], holder->getMusouReward()->getRewardType());
    // Whole minutes, rounded down: 150000 ms shows 2, and anything under 60000 shows 0.
    ScreenText::setText(lasts[i], eng::formatString("%s%d%s", ScreenText::text(kTextInfo222).c_str(),
                                                    holder->getEndTime() / kMillisPerMinute, minutes.c_str()));
    ScreenText::show(speeds[i], true);
    ScreenText::show(sprites[i], icon);
    ScreenText::show(lasts[i], true);
}

bool MusouPlayerLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void MusouPlayerLayer::ccTouchEnded(eng::Touch* touch)
{
    if (touch == nullptr || _playerNode == nullptr) return;
    const std::vector<eng::Node*>& rows = _playerNode->children();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        eng::Node* row = rows[i];
        // rectInParent is in the parent's coordinates, so the touch is converted to the same space
        // before the test.
        if (row->parent() == nullptr || !row->rectInParent().contains(touch->locationIn(*row->parent()))) continue;
        // Rows were added in position order, so the second child is position 2. The value is kept
        // in a member because the alert's answer arrives in a later call.
        selectedPos = static_cast<int>(i) + 1;
        if (MusouAttackRule::holdsBetterPosition(selectedPos)) {
            if (auto* scene = BaseController::running()) {
                const std::string question = ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo63);
                scene->showAlertBox(question.c_str(), kTwoButtons, this);
            }
            // Nothing is attacked yet; onClickAlertOK goes on with the stored position.
            return;
        }
        processAttackMusou();
        return;
    }
}

void MusouPlayerLayer::processAttackMusou()
{
    const MusouAttackRule::Verdict verdict = MusouAttackRule::attackPosition(selectedPos);
    switch (verdict.outcome) {
        // The rows are left as they are here; they are rebuilt when kPostTowerOccupied arrives.
        case MusouAttackRule::Outcome::Sent:
            break;
        case MusouAttackRule::Outcome::Refused:
            if (auto* scene = BaseController::running()) scene->showAlertBox(verdict.alertText.c_str(), nullptr);
            break;
        case MusouAttackRule::Outcome::OpenScene:
            eng::SceneRunner::shared().replaceWithFade(
                ClearController::kFadeSeconds, ClearController::createWithTargetController(SceneTarget::kMusou));
            break;
    }
}

void MusouPlayerLayer::onClickAlertOK()
{
    // Goes straight to the attack, past the better-position test in ccTouchEnded, so the question
    // is not asked twice.
    processAttackMusou();
}

void MusouPlayerLayer::doGotTowerAttackOccupy(eng::Object*)
{
    // The pointer is not owned, so it is fetched again before the rows are rebuilt from it.
    playerDict = model()->getMusouPlayerDict();
    readyOccupyPosInfo();
}
