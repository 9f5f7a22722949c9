/*
 * Draws one row of a level list in three forms: a level, a chapter reward or a teaching battle.
 * The init methods set texts, stars, head and mark through shared helpers that tolerate missing
 * layout nodes. Rows are reused, so the level and reward forms first stop what an earlier new-star
 * animation left running. playNewStar is a second step on top of initWithLevel: it takes the row
 * back by one star and animates it to the present state.
 */
#include "View/Stage/LevelUnitNode.h"

#include "View/Stage/RowMark.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/files/Files.h"
#include "engine/layout/MemberBinder.h"
#include "models/ConfigDataModel.h"
#include "models/Stage/Level.h"
#include "models/Stage/MonsterData.h"
#include "models/Stage/Stage.h"
#include "models/Stage/StageData.h"
#include "models/Stage/StageReward.h"
#include "models/StageModel.h"
#include "util/GameConstants.h"
#include "util/PictureUtil.h"
#include "util/TextValue.h"

namespace {
constexpr int kStars = 3;
// Statuses up to and including this value are drawn as not yet cleared: no lit stars and the
// blinking mark. Stars count only from 3 upwards.
constexpr int kClearedStatus = 2;
constexpr int kThreeStarStatus = 5;
constexpr float kDescDelay = 0.3f;
constexpr float kDescFade = 0.6f;
constexpr eng::Point kParticleAt{7.5f, 7.0f};

void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) node->setVisible(shown);
}

// A missing list or entry reads as "not earned", so the reward row can ask for all three tiers
// without checking the length of the list.
int statusOf(eng::List* rewards, std::size_t k)
{
    auto* reward = rewards != nullptr ? rewards->at<StageReward>(k) : nullptr;
    return reward != nullptr ? reward->getRewardStatus() : StageReward::kStatusNotEarned;
}
}  // namespace

bool LevelUnitNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_descLabel", _descLabel) || bind("_star1", _star1) ||
           bind("_star2", _star2) || bind("_star3", _star3) || bind("_type", _type) || bind("_unStar1", _unStar1) ||
           bind("_unStar2", _unStar2) || bind("_unStar3", _unStar3) || bind("_headPlaceholder", _headPlaceholder);
}

void LevelUnitNode::setStar(int n)
{
    // Lit and empty sprites are paired by index, and one of each pair shows. For n = 2 the first
    // two are lit and the third is empty; 0 shows three empty ones, while -1 hides both sets.
    eng::Sprite* lit[] = {_star1, _star2, _star3};
    eng::Sprite* empty[] = {_unStar1, _unStar2, _unStar3};
    for (int k = 0; k < 3; ++k) {
        const bool on = n >= k + 1;
        setShown(lit[k], n != -1 && on);
        setShown(empty[k], n != -1 && !on);
    }
}

void LevelUnitNode::setTexts(const std::string& name, const std::string& desc)
{
    if (_nameLabel != nullptr) _nameLabel->setText(name);
    if (_descLabel != nullptr) _descLabel->setText(desc);
}

void LevelUnitNode::showHead(eng::Sprite* head)
{
    if (_headPlaceholder == nullptr) return;
    // A reused row never keeps another row's head.
    _headPlaceholder->removeAll();
    if (head != nullptr) _headPlaceholder->add(head);
}

void LevelUnitNode::showMonsterHead(int monsterId)
{
    MonsterData* monster = ConfigDataModel::shareConfigDataModel()->getMonsterData(monsterId);
    const std::string head = monster != nullptr ? std::to_string(monster->getMonsterRes()) + "_head.png" : "";
    // The file is checked first, so a missing picture gives an empty placeholder. An unknown
    // monster takes the same path and still clears the head of the previous row.
    showHead(monster != nullptr && eng::Files::shared().exists(head) ? eng::Sprite::create(head) : nullptr);
}

void LevelUnitNode::stopStarActions()
{
    for (eng::Sprite* star : {_star1, _star2, _star3}) {
        if (star == nullptr) continue;
        // An action stopped halfway leaves its node partly transparent, so the opacity is restored
        // along with it. The type mark is not handled here because RowMark::show stops and resets
        // it.
        star->stopActions();
        star->setOpacity(255);
    }
    if (_descLabel != nullptr) {
        _descLabel->stopActions();
        _descLabel->setOpacity(255);
    }
}

void LevelUnitNode::initWithTeachLevelData(LevelData* data)
{
    if (data == nullptr) return;
    setTexts(TextValue::of(data->getLevelName()), TextValue::of(data->getLevelDesc()));
    showMonsterHead(data->getMonster());
    setShown(_type, false);
    // Teaching battles have no star rating, so lit and empty stars are both hidden; 0 would leave
    // three empty ones on show.
    setStar(-1);
}

void LevelUnitNode::initWithLevel(Level* level)
{
    // This precedes the null check, so even a row without a level stops animating. Otherwise a
    // delayed callback could write the old description over the new one.
    stopStarActions();
    if (level == nullptr) return;
    setTexts(TextValue::of(level->getLevelName()), TextValue::of(level->getLevelDesc()));
    setStar(level->getLevelStatus() > kClearedStatus ? level->getLevelStar() : 0);
    LevelData* row = ConfigDataModel::shareConfigDataModel()->getLevelData(level->getKey());
    // Without a record for the level's key, monster id 0 is looked up; if no monster has it, the
    // head stays empty.
    showMonsterHead(row != nullptr ? row->getMonster() : 0);
    if (level->getLevelStatus() <= kClearedStatus) {
        RowMark::show(_type, RowMark::kNew, true);
    } else if (level->getLevelStatus() == kThreeStarStatus) {
        RowMark::show(_type, RowMark::kClear, false);
    } else {
        RowMark::show(_type, nullptr, false);
    }
}

void LevelUnitNode::initWithChapterReward(Stage* chapter)
{
    stopStarActions();
    if (chapter == nullptr) return;
    eng::List* rewards = chapter->getRewardList();
    const bool firstClaimed = statusOf(rewards, 0) == StageReward::kStatusClaimed;
    const bool secondClaimed = statusOf(rewards, 1) == StageReward::kStatusClaimed;
    const bool allClaimed = firstClaimed && secondClaimed && statusOf(rewards, 2) == StageReward::kStatusClaimed;
    // The tier is the first one not yet claimed and stays at 3 once all are. With the first
    // claimed and the second open it is 2, which picks the second description and lights two
    // stars.
    const int tier = !firstClaimed ? 1 : !secondClaimed ? 2 : 3;
    StageData* row = ConfigDataModel::shareConfigDataModel()->getStageData(chapter->getStageId());
    eng::Text* descs[kStars] = {row != nullptr ? row->getRewardADesc() : nullptr,
                                row != nullptr ? row->getRewardBDesc() : nullptr,
                                row != nullptr ? row->getRewardCDesc() : nullptr};
    setTexts(std::to_string(tier) + ConfigDataModel::shareConfigDataModel()->getText(kTextInfo2),
             allClaimed ? std::string() : TextValue::of(descs[tier - 1]));
    setStar(tier);
    bool claimable = false;
    // All three tiers are searched, not just the displayed one, so the row blinks for any reward
    // that can be claimed.
    for (std::size_t k = 0; k < kStars; ++k)
        claimable = claimable || statusOf(rewards, k) == StageReward::kStatusClaimable;
    if (claimable) {
        RowMark::show(_type, RowMark::kNew, true);
    } else if (statusOf(rewards, 2) == StageReward::kStatusClaimed) {
        // Reached only when nothing is claimable; a claimed third tier is then enough for the
        // steady mark.
        RowMark::show(_type, RowMark::kClear, false);
    } else {
        RowMark::show(_type, nullptr, false);
    }
    eng::Sprite* chest = eng::Sprite::create();
    showHead(PictureUtil::showFrame(chest, "baoxiang2.png") ? chest : nullptr);
}

void LevelUnitNode::playNewStar(Level* level)
{
    if (level == nullptr) return;
    const int won = level->getLevelStar();
    // This range keeps the index won - 1 inside the three-star array; a level without stars keeps
    // its plain row.
    if (won < 1 || won > kStars) return;
    // For a second star only the first is lit at the start, and the second shows its empty sprite
    // while the lit one fades in.
    setStar(won - 1);
    eng::Sprite* stars[kStars] = {_star1, _star2, _star3};
    if (eng::Sprite* star = stars[won - 1]) {
        if (eng::Particles* sparkle = eng::Particles::create("starParticle.plist")) {
            sparkle->setAutoRemoveOnFinish(true);
            sparkle->setPositionType(eng::ParticlePositionType::Grouped);
            sparkle->setPosition(kParticleAt);
            star->add(sparkle);
        }
        star->setVisible(true);
        // The sprite was hidden by setStar, so it is made visible but fully transparent; the fade
        // then has something to raise.
        star->setOpacity(0);
        star->run(eng::Sequence::create(
            {eng::Wait::create(kNewStarDelay), eng::FadeIn::create(kNewStarFade),
             eng::CallFunc::create([] { StageModel::sharedStageModel()->setIsHaveNewStar(false); })}));
    }
    if (_descLabel != nullptr) {
        // The record key is the level id followed by the star count: level 12 with 2 stars gives
        // "122".
        LevelData* played = ConfigDataModel::shareConfigDataModel()->getLevelData(std::to_string(level->getLevelId()) +
                                                                                  std::to_string(won));
        _descLabel->setText(played != nullptr ? TextValue::of(played->getLevelDesc()) : std::string());
        // The next description is copied now and held by the callback, so the later change of text
        // does not depend on the level.
        eng::Ref<eng::Text> next = eng::Text::create(TextValue::of(level->getLevelDesc()));
        eng::TextLabel* desc = _descLabel;
        desc->run(eng::Sequence::create({eng::Wait::create(kDescDelay), eng::FadeOut::create(kDescFade),
                                         eng::CallFunc::create([desc, next] { desc->setText(next->str()); }),
                                         eng::FadeIn::create(kDescFade)}));
    }
    if (won == kStars && _type != nullptr) {
        RowMark::show(_type, RowMark::kClear, false);
        // RowMark::show sets full opacity, so the mark is made transparent after that call and not
        // before it.
        _type->setOpacity(0);
        _type->run(eng::FadeIn::create(kDescFade));
    }
}
