/*
 * Fills a panel with the opponent's cards, technology levels and star goal, then slides it in and
 * out over the battle. All content is read from the models once, in onNodeLoaded, so the battle,
 * its type and the current level must be set before the layout is loaded; showContent refreshes
 * nothing. Closing starts in ccTouchEnded, which calls hideContent and resumes the scene, and ends
 * in hideMe once the slide is over. Drawing goes through visit, which clips the children to the
 * layer's rectangle on every frame.
 */
#include "View/Battle/BattleOppCardLayer.h"

#include <algorithm>
#include <vector>

#include "View/Card/CardNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Forever.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Int.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/Scissor.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "models/BattleModel.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/Stage/LevelData.h"
#include "models/Stage/MonsterData.h"
#include "models/StageModel.h"
#include "scenes/BattleController.h"
#include "util/AudioUtil.h"
#include "util/PictureUtil.h"

namespace {
constexpr std::uint8_t kMaskOpacity = 160;
constexpr float kFadeSeconds = 0.1f;
constexpr float kSlideSeconds = 0.2f;
const eng::Point kShownAt(160, 294);
// Same x as the shown place and 228 further along y, so the panel moves straight up and down.
const eng::Point kHiddenAt(160, 522);
/// Two rows of five cards, 50 apart, the upper row 70 higher.
constexpr std::size_t kRowLength = 5;
constexpr float kCardStep = 50;
// With a step of 50, five cards stand at -100, -50, 0, 50 and 100, centred on the holder's origin.
constexpr float kFirstCardX = -100;
constexpr float kUpperRowY = 70;
constexpr int kTechKinds = 4;
constexpr float kBlinkSeconds = 1.0f;
constexpr const char* kStarPicture = "star.png";

// A card without card data counts as 0 here and in the next two helpers, so the sort can compare
// any two cards.
int cdOf(Card* card)
{
    return card->getCardData() != nullptr ? card->getCardData()->getCdTurn() : 0;
}
int faceOf(Card* card)
{
    return card->getCardData() != nullptr ? card->getCardData()->getFace() : 0;
}
int suitOf(Card* card)
{
    return card->getCardData() != nullptr ? card->getCardData()->getSuit() : 0;
}
// Empty for a card without an id, which sorts it before cards that have one.
std::string idOf(Card* card)
{
    return card->getPlayerCardId() != nullptr ? card->getPlayerCardId()->str() : std::string();
}

// Null for an unknown monster; initOppHandCard then shows level 0 for each kind.
eng::Map* techLevelsOfMonster(int monsterId)
{
    MonsterData* monster = ConfigDataModel::shareConfigDataModel()->getMonsterData(monsterId);
    return monster != nullptr ? monster->getTechLevelDict() : nullptr;
}

/// The opponent's technology levels (kind → level) by the battle's type.
eng::Map* opponentTechLevels(int battleType)
{
    StageModel* stage = StageModel::sharedStageModel();
    MusouModel* musou = MusouModel::sharedMusouModel();
    switch (battleType) {
        case BattleModel::kBattleTypeStage: {
            // A campaign level reaches its monster through its config row, and each link may be
            // missing. The monster types below start from a monster id instead.
            Level* level = stage->getCurLevel();
            LevelData* row =
                level != nullptr ? ConfigDataModel::shareConfigDataModel()->getLevelData(level->getKey()) : nullptr;
            MonsterData* monster = row != nullptr ? row->getMonsterData() : nullptr;
            return monster != nullptr ? monster->getTechLevelDict() : nullptr;
        }
        case BattleModel::kBattleTypeNightmare:
        case BattleModel::kBattleTypeActivity:
            return techLevelsOfMonster(stage->getCurMonsterId());
        case BattleModel::kBattleTypeTowerPass: {
            TowerPassData* pass = musou->getFightTowerPass();
            return pass != nullptr ? techLevelsOfMonster(pass->getMonster()) : nullptr;
        }
        case BattleModel::kBattleTypeDld: {
            DldInfo* dld = musou->getCurDldInfo();
            return dld != nullptr ? techLevelsOfMonster(dld->getMonsterId()) : nullptr;
        }
        default:
            // Every type not listed above takes the levels held by the friend model.
            return FriendModel::sharedFriendModel()->getPkTechDict();
    }
}
}  // namespace

bool BattleOppCardLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    // The chain stops at the first bind that succeeds, and gives false for a name the layer does
    // not know.
    return bind("_mask", _mask) || bind("_contentNode", _contentNode) || bind("_oppHandCardNode", _oppHandCardNode) ||
           bind("_tech1LevelLabel", _tech1LevelLabel) || bind("_tech2LevelLabel", _tech2LevelLabel) ||
           bind("_tech3LevelLabel", _tech3LevelLabel) || bind("_tech4LevelLabel", _tech4LevelLabel) ||
           bind("_levelDescNode", _levelDescNode) || bind("_levelDescLabel", _levelDescLabel) ||
           bind("_star1", _star1) || bind("_star2", _star2) || bind("_star3", _star3) || bind("_lightStar", _lightStar);
}

void BattleOppCardLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    // The content is built while touch is still off; showContent is what turns it on. hideMe hides
    // the layer as a whole, so the star goal can be set up after it without showing.
    initOppHandCard();
    hideMe();
    initStarGoal();
}

// Each key decides only when the ones before it are equal: a cool-down of 2 comes before 3
// whatever the faces. Ids are compared as text, so "10" comes before "9". Two cards equal in
// everything give false both ways, which std::sort requires.
bool BattleOppCardLayer::opp_hand_card_callback(Card* a, Card* b)
{
    if (cdOf(a) != cdOf(b)) return cdOf(a) < cdOf(b);
    if (faceOf(a) != faceOf(b)) return faceOf(a) > faceOf(b);
    if (suitOf(a) != suitOf(b)) return suitOf(a) > suitOf(b);
    return idOf(a) < idOf(b);
}

void BattleOppCardLayer::initOppHandCard()
{
    BattleModel* model = BattleModel::shareBattleModel();
    Battle* battle = model->getBattle();
    Player* opponent = battle != nullptr ? battle->getUpPlayer() : nullptr;
    CardGroup* group = opponent != nullptr ? opponent->getBattleCardGroup() : nullptr;
    // Sorting a copy leaves the order of the battle's own card list untouched.
    std::vector<Card*> cards;
    if (group != nullptr && group->getCardList() != nullptr) {
        for (eng::Object* object : *group->getCardList())
            if (auto* card = dynamic_cast<Card*>(object)) cards.push_back(card);
    }
    std::sort(cards.begin(), cards.end(), &BattleOppCardLayer::opp_hand_card_callback);
    // Cut after the sort, so the cards kept are the first ten in playing order and not the first
    // ten of the list.
    if (cards.size() > kShownCards) cards.resize(kShownCards);
    for (std::size_t i = 0; i < cards.size() && _oppHandCardNode != nullptr; ++i) {
        auto* widget = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
        // A widget that cannot be read leaves its place empty; the others keep theirs, since the
        // position comes from i.
        if (widget == nullptr) continue;
        (void)widget->initWithDataOppHand(cards[i]);
        // Card 3 lies in the upper row at (50, 70); card 7 has n = 2 and lies in the lower row at
        // (0, 0).
        const bool upper = i < kRowLength;
        const std::size_t n = upper ? i : i - kRowLength;
        const eng::Point at(kCardStep * static_cast<float>(n) + kFirstCardX, upper ? kUpperRowY : 0);
        widget->setPosition(at);
        widget->setHandInitPos(at);
        _oppHandCardNode->add(widget);
    }

    eng::Map* levels = opponentTechLevels(model->getBattleType());
    eng::TextLabel* labels[kTechKinds] = {_tech1LevelLabel, _tech2LevelLabel, _tech3LevelLabel, _tech4LevelLabel};
    // Kinds count from 1 and the labels from 0. A missing dictionary or entry shows as "Lv.0".
    for (int kind = 1; kind <= kTechKinds; ++kind) {
        eng::Int* level = levels != nullptr ? levels->get<eng::Int>(kind) : nullptr;
        const long long value = level != nullptr ? level->value() : 0;
        if (labels[kind - 1] != nullptr) labels[kind - 1]->setText(eng::formatString("Lv.%lld", value));
    }
}

// Sets up the goal display and stores its text and star in the battle model. Without the
// description node it returns before either is stored.
void BattleOppCardLayer::initStarGoal()
{
    BattleModel* model = BattleModel::shareBattleModel();
    if (_levelDescNode == nullptr) return;
    Level* level = StageModel::sharedStageModel()->getCurLevel();
    // Outside a campaign level the whole block is hidden and the model keeps what it had.
    if (model->getBattleType() != BattleModel::kBattleTypeStage || level == nullptr) {
        _levelDescNode->setVisible(false);
        return;
    }
    // An empty text stands in for a missing description, so the model and the label both get a
    // text object.
    eng::Text* desc = level->getLevelDesc() != nullptr ? level->getLevelDesc() : eng::Text::create();
    model->setFightLevelDesc(desc);
    if (_levelDescLabel != nullptr) _levelDescLabel->setText(desc->str());
    const int status = level->getLevelStatus();
    // Statuses 2 and below, 3 and 4 play for the first, second, third star.
    eng::Sprite* stars[] = {_star1, _star2, _star3};
    // Status 1 gives goal 1, status 3 gives 2, status 4 gives 3, and anything above 4 gives 0,
    // meaning no star is left to play for.
    const int goal = status <= 2 ? 1 : status == 3 ? 2 : status == 4 ? 3 : 0;
    if (goal != 0) {
        // Stars before the goal are already earned and get the star picture: goal 3 fills the
        // first two, goal 1 fills none.
        for (int k = 0; k < goal - 1; ++k) PictureUtil::showFrame(stars[k], kStarPicture);
        model->setFightLevelStar(goal);
        if (_lightStar != nullptr && stars[goal - 1] != nullptr) {
            // The blinking star is laid over the star being played for. It starts clear and takes
            // 2 seconds for one rise and fall.
            _lightStar->setPosition(stars[goal - 1]->position());
            _lightStar->setOpacity(0);
            _lightStar->setVisible(true);
            _lightStar->run(eng::Forever::create(eng::Sequence::create(
                {eng::FadeTo::create(kBlinkSeconds, 255), eng::FadeTo::create(kBlinkSeconds, 0)})));
        }
    } else if (_lightStar != nullptr) {
        // No goal, so the description still shows but nothing blinks, and the model's star is not
        // written.
        _lightStar->setVisible(false);
    }
    _levelDescNode->setVisible(true);
}

void BattleOppCardLayer::showContent()
{
    // The layer must be visible before the actions start to be seen. hideMe left the mask at 0, so
    // it darkens from clear.
    setVisible(true);
    setTouchEnabled(true);
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(kFadeSeconds, kMaskOpacity));
    if (_contentNode != nullptr) _contentNode->run(eng::MoveTo::create(kSlideSeconds, kShownAt));
}

void BattleOppCardLayer::hideContent()
{
    // Touch goes off at once, so a second touch during the slide cannot close the view and resume
    // the battle again.
    setTouchEnabled(false);
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(kFadeSeconds, 0));
    if (_contentNode != nullptr) {
        // Hiding waits for the 0.2 second slide, by which time the 0.1 second fade of the mask is
        // done.
        _contentNode->run(eng::Sequence::create(
            {eng::MoveTo::create(kSlideSeconds, kHiddenAt), eng::CallFunc::create([this] { hideMe(); })}));
    } else {
        // Without a panel there is no slide to wait for, so the layer is hidden right away.
        hideMe();
    }
}

void BattleOppCardLayer::hideMe()
{
    setVisible(false);
    if (_mask != nullptr) _mask->setOpacity(0);
}

bool BattleOppCardLayer::ccTouchBegan(eng::Touch*)
{
    // Every touch is accepted wherever it lands, so touching the panel itself closes the view too.
    return true;
}

void BattleOppCardLayer::ccTouchEnded(eng::Touch*)
{
    AudioUtil::sharedAudioUtil()->playTouchSound();
    hideContent();
    // The battle resumes as soon as the slide out starts, not when it ends.
    if (BattleController* scene = BattleController::sharedBattleController()) scene->resumeTimersAndActions();
}

eng::Rect BattleOppCardLayer::clipRect() const
{
    // The size is scaled but not rotated, so the rectangle fits only while the layer and its
    // ancestors are unrotated. A width of 320 at a world scale of 2 clips to 640.
    const eng::Size size = contentSize();
    return eng::Rect(localToWorld(eng::Point(0, 0)),
                     eng::Size(size.width * worldScaleX(), size.height * worldScaleY()));
}

void BattleOppCardLayer::visit()
{
    // Returning before the scissor is enabled keeps enable and disable paired.
    if (!isVisible()) return;
    eng::Scissor::shared().enable(this, clipRect());
    eng::Layer::visit();
    eng::Scissor::shared().disable(this);
}
