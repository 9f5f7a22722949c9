/*
 * Plays the talk lines before and after a campaign battle, one line per touch. readyTalkData
 * decides whether a talk is due and loads its lines, showMe opens the layer with the first line,
 * and ccTouchEnded brings up the rest and then closes it. The talk before the battle starts from
 * onNodeLoaded; the one after it is started by the action that showTalkEndAction returns. Both
 * share the same lists, the current talk type and nextIndex_, so preparing one talk discards the
 * other. What was already shown is kept in the settings for each player.
 */
#include "View/Battle/BattleTalkLayer.h"

#include <algorithm>
#include <vector>

#include "View/Battle/BattleTalkNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/core/Text.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/storage/Settings.h"
#include "models/BattleModel.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Stage/TalkData.h"
#include "models/StageModel.h"
#include "scenes/BattleController.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"

namespace {
constexpr std::uint8_t kMaskOpacity = 160;
constexpr float kMoveSeconds = 0.1f;
/// A level at this status or below has not been cleared.
constexpr int kStatusNotCleared = 2;
constexpr int kWon = 1;
/// The guide steps that wait on the talk's end, in the first tutorial and in
/// its variant.
constexpr int kGuideTags[] = {23, 6, 59, 41};
constexpr int kVariantGuideTags[] = {43, 27};

// The player's id is part of the key, so players sharing a device keep separate progress. Without
// an id the key ends in a bare dash.
std::string playerKey(const char* key)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    const std::string id = role != nullptr && role->getPlayerId() != nullptr ? role->getPlayerId()->str() : "";
    return eng::formatString("%s-%s", key, id.c_str());
}
}  // namespace

bool BattleTalkLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_mask", _mask);
}

void BattleTalkLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // Both lists must exist before readyTalkData, which clears them.
    talkNodeList_ = eng::List::create();
    talkDataList_ = eng::List::create();
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    if (readyTalkData(kBeforeBattle)) {
        showMe();
    } else {
        hideMe();
    }
}

// True only when at least one line is ready to show. On false nothing should be opened, though the
// old lines may already be gone.
bool BattleTalkLayer::readyTalkData(int type)
{
    if (BattleModel::shareBattleModel()->getBattleType() != BattleModel::kBattleTypeStage) return false;
    Level* level = StageModel::sharedStageModel()->getCurLevel();
    // A level with a status above 2 has been cleared, so its talks are not repeated when it is
    // played again.
    if (level == nullptr || level->getLevelStatus() > kStatusNotCleared) return false;
    curTalkType_ = type;
    // The last talk's nodes are removed before the saved progress is tested, so they go even when
    // no new talk follows.
    for (eng::Object* node : *talkNodeList_) static_cast<eng::Node*>(node)->detach(true);
    talkNodeList_->clear();
    talkDataList_->clear();

    eng::Settings& settings = eng::Settings::shared();
    const std::string levelKey = playerKey(kTalkLevel);
    const std::string typeKey = playerKey(kTalkType);
    const int savedLevel = settings.getInt(levelKey, 0);
    const int savedType = settings.getInt(typeKey, 0);
    const int levelId = level->getLevelId();
    // Progress only moves forward. With level 7 saved, level 5 stays silent; with level 5 saved,
    // level 6 talks; on the saved level itself only a higher talk type passes.
    if (savedLevel > levelId || (savedLevel == levelId && savedType >= type)) return false;
    eng::List* lines = ConfigDataModel::shareConfigDataModel()->getTalkDataList(levelId);
    if (lines == nullptr || lines->empty()) return false;

    // Saved as the talk starts, so a talk cut short is not shown again.
    settings.setInt(levelKey, levelId);
    // Written before the lines are filtered, so a type that has no lines in this level is marked
    // as done too.
    settings.setInt(typeKey, type);
    (void)settings.flush();

    std::vector<TalkData*> kept;
    for (eng::Object* row : *lines) {
        auto* line = dynamic_cast<TalkData*>(row);
        if (line != nullptr && line->getTalkType() == type) kept.push_back(line);
    }
    // A stable sort keeps lines of equal order as the config lists them.
    std::stable_sort(kept.begin(), kept.end(),
                     [](TalkData* a, TalkData* b) { return a->getTalkOrder() < b->getTalkOrder(); });
    for (TalkData* line : kept) talkDataList_->push(line);
    nextIndex_ = 0;
    return !kept.empty();
}

void BattleTalkLayer::showMe()
{
    setVisible(true);
    if (_mask != nullptr) {
        _mask->setVisible(true);
        _mask->setOpacity(kMaskOpacity);
    }
    setTouchEnabled(true);
    // Takes the line at nextIndex_, so readyTalkData must have returned true just before.
    showNextLine();
}

void BattleTalkLayer::hideMe()
{
    setVisible(false);
    setTouchEnabled(false);
}

eng::Action* BattleTalkLayer::showTalkEndAction(int result)
{
    // The talk is prepared and saved as shown now, while the action is being built; the action
    // itself only opens the layer. A lost battle stops at the first test and saves nothing. Null
    // tells the caller that no talk follows.
    if (result != kWon || !readyTalkData(kAfterBattle)) return nullptr;
    return eng::CallFunc::create([this] { showMe(); });
}

void BattleTalkLayer::showNextLine()
{
    auto* line = talkDataList_->at<TalkData>(static_cast<std::size_t>(nextIndex_));
    if (line == nullptr) return;
    // Moved on before the node is read, so a line whose layout cannot be read is passed over and
    // not tried again at the next touch.
    ++nextIndex_;
    auto* node = eng::LayoutReader().readAs<BattleTalkNode>("battleTalkNode.ccbi");
    if (node == nullptr) return;
    node->initWithTalkData(line);
    talkNodeList_->push(node);
    add(node);
}

bool BattleTalkLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void BattleTalkLayer::ccTouchEnded(eng::Touch*)
{
    AudioUtil::sharedAudioUtil()->playTouchSound();
    if (static_cast<std::size_t>(nextIndex_) < talkDataList_->size()) {
        // The older lines move up by one step and are masked before the new one is added, so the
        // new line appears at the usual place, unmasked.
        for (eng::Object* object : *talkNodeList_) {
            auto* node = static_cast<BattleTalkNode*>(object);
            node->run(eng::MoveBy::create(kMoveSeconds, eng::Point(0, kLineStep)));
            node->showMask();
        }
        showNextLine();
        return;
    }
    // Closed before the result or the guide opens, so this layer no longer takes touches beneath
    // them.
    hideMe();
    BattleController* scene = BattleController::sharedBattleController();
    // Only a won battle has an after-battle talk.
    if (curTalkType_ == kAfterBattle && scene != nullptr) scene->showBattleResult(kWon);
    // Asked after either kind of talk, since a guide step may wait on both.
    openGuideWhenAsked();
}

void BattleTalkLayer::openGuideWhenAsked()
{
    BattleController* scene = BattleController::sharedBattleController();
    if (scene == nullptr) return;
    GuideModel* guide = GuideModel::sharedGuideModel();
    const int tag = guide->getGuideTag();
    const bool variant = guide->getSuperIOGuild() != 0;
    // Two pointers are used because the tables differ in length. Tag 43 opens the guide only in
    // the variant, and tag 23 only in the first tutorial.
    const int* first = variant ? std::begin(kVariantGuideTags) : std::begin(kGuideTags);
    const int* last = variant ? std::end(kVariantGuideTags) : std::end(kGuideTags);
    if (std::find(first, last, tag) != last) (void)scene->showGuideLayer();
}
