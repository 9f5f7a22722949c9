/*
 * Fills an opponent popup from one of two models and closes it at the end of the first touch.
 * Loading binds the layout's members and prepares the touch settings; initWiteType has to come
 * after that, because setupView writes into those members and hangs the cards on one of them.
 * setupView first gathers the chosen model's values into one Opponent, so the drawing code is
 * shared by both kinds. Touch is switched on as its last step.
 */
#include "View/Arena/ArenaRoundDetailLayer.h"

#include <array>

#include "View/Card/CardNode.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "models/ArenaModel.h"
#include "models/Card.h"
#include "models/NanbanModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
// With five columns the cards stand at x -100, -50, 0, 50 and 100, so a full row is centred on its
// parent's origin.
constexpr float kCardStepX = 50;
constexpr float kFirstCardX = -100;
constexpr float kFirstRowY = 70;
constexpr float kSecondRowY = 0;

/// What the popup shows of an opponent, whichever model holds it.
struct Opponent {
    std::string name;
    int level = 0;
    int picture = 0;
    // The Ref keeps the list alive while the popup is filled from it.
    eng::Ref<eng::List> cards;
    std::array<int, 4> techLevels{};
};

// Serves both models because it relies only on getters they share by name; a model without one of
// them fails to compile here.
template <class Model>
Opponent opponentOf(const Model* model)
{
    Opponent o;
    o.name = TextValue::of(model->getDetailName());
    o.level = model->getDetailLevel();
    o.picture = model->getDetailPic();
    o.cards = model->getDetailCardList();
    o.techLevels = {model->getTechLevel1(), model->getTechLevel2(), model->getTechLevel3(), model->getTechLevel4()};
    return o;
}
}  // namespace

bool ArenaRoundDetailLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_contentNode", _contentNode) || bind("_oppHandCardNode", _oppHandCardNode) ||
           bind("_tech1LevelLabel", _tech1LevelLabel) || bind("_tech2LevelLabel", _tech2LevelLabel) ||
           bind("_tech3LevelLabel", _tech3LevelLabel) || bind("_tech4LevelLabel", _tech4LevelLabel) ||
           bind("_headImg", _headImg) || bind("_nameLabel", _nameLabel) || bind("_levelLabel", _levelLabel);
}

void ArenaRoundDetailLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
}

bool ArenaRoundDetailLayer::initWiteType(int kind)
{
    // A kind of -3 becomes kArena, while 7 is kept as it is: setupView then fills nothing but
    // still enables touch, so the popup can be closed.
    kind_ = kind <= 0 ? kArena : kind;
    setupView();
    return true;
}

void ArenaRoundDetailLayer::setupView()
{
    if (kind_ == kArena || kind_ == kNanban) {
        const Opponent o =
            kind_ == kArena ? opponentOf(ArenaModel::sharedArenaModel()) : opponentOf(NanbanModel::sharedNanbanModel());
        ScreenText::setText(_nameLabel, o.name);
        ScreenText::setText(_levelLabel, std::to_string(o.level));
        (void)PictureUtil::showImageOrFrame(_headImg, eng::formatString("%d_head.png", o.picture));
        // No list gives no cards; a list of 13 shows its first 10.
        const std::size_t shown = o.cards ? std::min<std::size_t>(o.cards->size(), kMaxCards) : 0;
        for (std::size_t i = 0; i < shown; ++i) {
            auto* card = dynamic_cast<Card*>(o.cards->at(i));
            // An entry that is not a Card still uses up its index, so its place in the grid stays
            // blank.
            if (card == nullptr) continue;
            auto* face = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
            if (face == nullptr) {
                eng::log("ArenaRoundDetailLayer: cardNode.ccbi could not be read; the hand stops at card %zu", i);
                break;
            }
            // Acts on the Card held in the list, and comes before the face is filled from that
            // card.
            card->resetBattleData();
            (void)face->initWithDataOppHand(card);
            if (kind_ == kNanban) face->initNanbanData();
            // Card 7, for example, gets column 7 % 5 = 2 and so x = 50 * 2 - 100 = 0, in the
            // second row at y 0.
            const int column = static_cast<int>(i) % kCardsPerRow;
            const eng::Point at(kCardStepX * static_cast<float>(column) + kFirstCardX,
                                static_cast<int>(i) < kCardsPerRow ? kFirstRowY : kSecondRowY);
            face->setPosition(at);
            face->setHandInitPos(at);
            if (_oppHandCardNode != nullptr) _oppHandCardNode->add(face);
        }
        const std::array<eng::TextLabel*, 4> techLabels{_tech1LevelLabel, _tech2LevelLabel, _tech3LevelLabel,
                                                        _tech4LevelLabel};
        for (std::size_t t = 0; t < techLabels.size(); ++t) {
            ScreenText::setText(techLabels[t], eng::formatString("lv.%d", o.techLevels[t]));
        }
    }
    setTouchEnabled(true);
}

// Returning true claims the touch; otherwise its end would not be reported and ccTouchEnded could
// not close the popup.
bool ArenaRoundDetailLayer::ccTouchBegan(eng::Touch*)
{
    return true;
}

void ArenaRoundDetailLayer::ccTouchEnded(eng::Touch*)
{
    detach(true);
}
