/*
 * Builds card faces from a layout, colours and turns the light behind them, makes a pop-in scaling
 * and finds which face a touch hit. Nothing is kept between calls: the caller owns the nodes and
 * passes them in. The faces made by faceOf are the kind of child that openDetailAt looks for under
 * the holder.
 */
#include "View/Shop/RevealedCards.h"

#include "View/Card/BigCardNode.h"
#include "engine/actions/Forever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "scenes/MainGameController.h"
#include "util/AudioUtil.h"

namespace {
constexpr eng::Rgb kWhiteLight{255, 255, 255};
constexpr eng::Rgb kGoldLight{255, 233, 0};
constexpr float kLightTurnSeconds = 5.0f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kBounceSeconds = 0.1f;
constexpr float kBounceScale = 0.9f;
constexpr std::uint8_t kOpaque = 255;

/// The face's box in its parent's space, as drawn (anchor and scale).
eng::Rect boxInParent(const eng::Node& node)
{
    // Position marks the anchor, so the scaled anchor offset is taken off to reach the corner. A
    // 60 by 90 face at scale 0.5, anchored at its middle on (100, 80), gives a 30 by 45 box from
    // (85, 57.5). Rotation is not taken into account.
    const eng::Size size = node.contentSize();
    const float w = size.width * node.scaleX();
    const float h = size.height * node.scaleY();
    const eng::Point corner = node.position() - eng::Point(node.anchorPoint().x * w, node.anchorPoint().y * h);
    return eng::Rect(corner.x, corner.y, w, h);
}
}  // namespace

BigCardNode* RevealedCards::faceOf(CardData* data)
{
    // Null data skips the layout read and ends in the same logged null as a failed read, so
    // callers must check the result.
    auto* face = data != nullptr ? eng::LayoutReader().readAs<BigCardNode>("bigCardNode.ccbi") : nullptr;
    if (face == nullptr) {
        eng::log("RevealedCards: a card face cannot be shown");
        return nullptr;
    }
    Card* card = Card::create();
    card->setCardData(data);
    card->setLevel(0);
    (void)face->initWithCard(card);
    face->showStar();
    return face;
}

void RevealedCards::tintLight(eng::Sprite* light, int bestStar)
{
    if (light != nullptr) light->setColor(bestStar >= kRareStar ? kGoldLight : kWhiteLight);
}

void RevealedCards::turnLight(eng::Sprite* light, int actionTag)
{
    if (light == nullptr) return;
    // Stopping the earlier turn under this tag keeps repeated calls from stacking rotations, which
    // would speed the light up. The tag must not be shared with another action on the same light.
    light->stopByTag(actionTag);
    light->setOpacity(kOpaque);
    light->setVisible(true);
    eng::Action* turning = eng::Forever::create(eng::RotateBy::create(kLightTurnSeconds, 360));
    turning->setTag(actionTag);
    light->run(turning);
}

eng::Action* RevealedCards::grow()
{
    // ScaleTo starts from the node's current scale, so the caller sets a small scale first; from 1
    // the first step shows no growth.
    return eng::Sequence::create({eng::ScaleTo::create(kGrowSeconds, 1),
                                  eng::ScaleTo::create(kBounceSeconds, kBounceScale),
                                  eng::ScaleTo::create(kBounceSeconds, 1)});
}

void RevealedCards::openDetailAt(eng::Node* holder, eng::Touch* touch)
{
    AudioUtil::sharedAudioUtil()->playTouchSound();
    if (holder == nullptr || touch == nullptr) return;
    // Children's positions are in the holder's space, so the touch is converted once and compared
    // with each box there.
    const eng::Point at = holder->worldToLocal(touch->location());
    for (eng::Node* child : holder->children()) {
        auto* face = dynamic_cast<BigCardNode*>(child);
        if (face == nullptr || !boxInParent(*face).contains(at)) continue;
        if (MainGameController* main = MainGameController::sharedMainGameController())
            main->showCardDetailData(face->getCardData());
        // The first face hit in child order ends the search, even where faces overlap.
        return;
    }
}
