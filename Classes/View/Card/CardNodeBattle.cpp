// The card widget in a fight: flying numbers, recolouring, the defender
// animation, the shattering death and the touch box.
#include <limits>
#include <string>

#include "View/Battle/BattleLayer.h"
#include "View/Battle/FlyNumberInfo.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/CardNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/draw/Animations.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "models/Card.h"
#include "util/RollNumTo.h"
#include "util/ShatteredSprite.h"

namespace {
constexpr const char* kFlyFont = "flyNumber.fnt";
constexpr float kFlySeconds = 0.5f;
constexpr float kFlyRise = 20;
constexpr float kFlyAbove = 24;
constexpr float kPopSeconds = 0.05f;
constexpr eng::Rgb kHpGained{0, 255, 0};
constexpr eng::Rgb kAttackGained{255, 255, 36};
constexpr eng::Rgb kCriticalHpLost{255, 50, 214};
constexpr eng::Rgb kHpLost{255, 46, 67};
constexpr eng::Rgb kAttackLost{163, 121, 186};
constexpr eng::Rgb kLow{255, 0, 0};
constexpr eng::Rgb kMiddle{255, 255, 0};
constexpr eng::Rgb kAboveFull{52, 188, 249};
constexpr eng::Rgb kUpToFull{255, 255, 255};

// The sign alone splits gain from loss, and a change of 0 counts as a gain: +0 HP takes kHpGained.
// The critical flag is read only for an HP loss, so a critical gain looks like any other gain.
eng::Rgb flyColour(const FlyNumberInfo& info)
{
    const bool hp = info.getType() == CardNode::kFlyHp;
    if (info.getAddValue() >= 0) return hp ? kHpGained : kAttackGained;
    if (!hp) return kAttackLost;
    return info.getIsCritical() ? kCriticalHpLost : kHpLost;
}

// current / full as the floating-point division gives it, a full value of
// 0 included (an infinite or undefined ratio) without dividing by zero.
eng::Rgb ratioColour(int current, int full)
{
    // NaN stays only for 0 of 0. Each comparison below is false for NaN, so that case falls
    // through to kUpToFull. With a full value of 0, a current value of 5 becomes plus infinity and
    // gives kAboveFull, and -5 becomes minus infinity and gives kLow.
    double ratio = std::numeric_limits<double>::quiet_NaN();
    if (full != 0) {
        ratio = static_cast<double>(current) / static_cast<double>(full);
    } else if (current != 0) {
        ratio = current > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
    // For a full value of 100, a current value of 50 gives 0.5 and kMiddle, 20 gives kLow, 80 and
    // 100 give kUpToFull, and 120 gives kAboveFull.
    if (ratio > 0.33 && ratio < 0.66) return kMiddle;
    if (ratio < 0.33) return kLow;
    if (ratio > 1.0) return kAboveFull;
    return kUpToFull;
}

void colour(eng::Node* label, eng::Rgb rgb)
{
    if (label != nullptr) label->setColor(rgb);
}
}  // namespace

eng::List* CardNode::playHpChange(int addValue, int remainValue, bool critical)
{
    return playFlyNumber(kFlyHp, addValue, remainValue, critical);
}

eng::List* CardNode::playAttackChange(int addValue, int remainValue)
{
    return playFlyNumber(kFlyAttack, addValue, remainValue, false);
}

// Builds the actions but starts none of them: until the caller runs the list, the card's values
// stay as they were. The label is attached at once with empty text and is filled in by the first
// step.
eng::List* CardNode::playFlyNumber(int type, int addValue, int remainValue, bool critical)
{
    eng::Ref<FlyNumberInfo> info(FlyNumberInfo::create(type, addValue, remainValue));
    info->setIsCritical(critical);
    eng::GlyphLabel* label = eng::GlyphLabel::create("", kFlyFont);
    info->setFlyNumber(label);
    // A card in no row shows its number on itself, and cannot die here.
    TableCardNode* row = getTableNode();
    if (row != nullptr) {
        row->add(label);
    } else {
        add(label);
    }

    // The actions may still be running after the widget or its card has been freed, so the
    // callbacks hold both weakly and test them. The info object is held by a counted reference,
    // because both callbacks read it.
    eng::WeakRef<CardNode> self(this);
    eng::WeakRef<Card> card(getCard());
    const bool onRow = row != nullptr;
    // Text, colour and place are set when the step runs and not when the list is built, so a
    // number that waits its turn starts from where the widget stands by then.
    auto show = [self, info, onRow] {
        eng::GlyphLabel* number = info->getFlyNumber();
        CardNode* widget = self.get();
        number->setVisible(true);
        const int value = info->getAddValue();
        number->setText(value >= 0 ? "+" + std::to_string(value) : std::to_string(value));
        number->setColor(flyColour(*info));
        if (widget == nullptr) return;
        // On a row the label is the row's child, so the widget's own position is the place to
        // start from. Off a row the label is a child of the widget, and the start is the anchor
        // point in the widget's own space.
        const eng::Point place = onRow ? widget->position() : widget->anchorInPoints();
        number->setPosition(place.x, place.y + kFlyAbove);
    };
    // A number that lands after its widget or card is gone writes nothing.
    auto hide = [self, card, info] {
        eng::GlyphLabel* number = info->getFlyNumber();
        number->setVisible(false);
        number->detach();
        Card* target = card.get();
        CardNode* widget = self.get();
        if (target == nullptr || widget == nullptr) return;
        if (info->getType() == kFlyHp) {
            // The value written is the remaining total, not the change, so a number that lands
            // later overwrites an earlier one. It has to be stored before hpColor runs, because
            // the colour is worked out from the card's current HP.
            target->setCurHp(info->getRemainValue());
            widget->hpColor();
        } else {
            target->setCurAttack(info->getRemainValue());
            widget->atkColor();
        }
    };
    // A critical hit swells to 2 and settles at 1.5; other numbers swell to 1.5 and settle at 1.
    // The two steps take 0.05 s each, so the pop is over after 0.1 s of the 0.5 s rise.
    const float pop = critical ? 2.0f : 1.5f;
    const float settle = critical ? 1.5f : 1.0f;
    eng::Action* fly = eng::OnTarget::create(
        label, eng::Sequence::create(
                   {eng::CallFunc::create(show),
                    eng::Parallel::create({eng::MoveBy::create(kFlySeconds, eng::Point(0, kFlyRise)),
                                           eng::Sequence::create({eng::ScaleTo::create(kPopSeconds, pop),
                                                                  eng::ScaleTo::create(kPopSeconds, settle)})}),
                    eng::CallFunc::create(hide)}));
    eng::GlyphLabel* shown = type == kFlyHp ? _hpLabel : _attackLabel;
    // The roll lasts as long as the flight and is folded into the same action. The first entry of
    // the list is therefore the number with or without a roll, and a second entry can only be the
    // death. A remaining value of 100000 gets no roll.
    if (remainValue <= kMaxRolled && shown != nullptr) {
        fly = eng::Parallel::create(
            {fly, eng::OnTarget::create(shown, RollNumTo::create(kFlySeconds, remainValue, false))});
    }
    eng::List* actions = eng::List::create();
    actions->push(fly);
    // Death is decided now, from the remaining value passed in, and not from the card's HP when
    // the action runs. On a row, a remaining HP of 0 gives two entries and 1 gives one. Attack
    // falling to 0 adds none.
    if (type == kFlyHp && remainValue < 1 && onRow) actions->push(eng::OnTarget::create(this, deathAction()));
    return actions;
}

eng::Action* CardNode::deathAction()
{
    eng::WeakRef<CardNode> self(this);
    return eng::Sequence::create({eng::CallFunc::create([self] {
                                      if (CardNode* widget = self.get()) widget->shatterEffect();
                                  }),
                                  eng::Wait::create(kDeathWaitSeconds), eng::CallFunc::create([self] {
                                      // Card, row and battle layer are looked up after the wait,
                                      // not before it. A widget that was freed or taken off its
                                      // row in those 0.4 s adds no dead card.
                                      CardNode* widget = self.get();
                                      Card* card = widget != nullptr ? widget->getCard() : nullptr;
                                      TableCardNode* row = widget != nullptr ? widget->getTableNode() : nullptr;
                                      BattleLayer* layer = row != nullptr ? row->getBattleLayer() : nullptr;
                                      if (card != nullptr && layer != nullptr) layer->addDeadCard(card);
                                  })});
}

void CardNode::shatterEffect()
{
    setVisible(false);
    ShatteredSprite* pieces = ShatteredSprite::shatterWithNode(this, 5, 7, 1.0f, 0.01f, false, 10);
    // Without pieces the widget still stays hidden, since it was hidden above.
    if (pieces == nullptr) return;
    pieces->setGravity(eng::Point(0, -0.5f));
    pieces->setPosition(position().x, position().y);
    // The pieces go under the widget's parent, at the widget's position, because children of a
    // hidden node are not drawn.
    if (parent() != nullptr) parent()->add(pieces);
}

// Compares the card's current HP with its full HP; the label's text plays no part. Without a card
// the label keeps its colour.
void CardNode::hpColor()
{
    if (Card* card = getCard()) colour(_hpLabel, ratioColour(card->getCurHp(), card->getHp()));
}

void CardNode::atkColor()
{
    if (Card* card = getCard()) colour(_attackLabel, ratioColour(card->getCurAttack(), card->getAttack()));
}

// Returns null when there is no defender sprite, so the caller must test the result before running
// it. The sprite is hidden here already and is shown by the first step, then hidden again by the
// last.
eng::Action* CardNode::playDefenderEffect(int)
{
    if (defender_ == nullptr) return nullptr;
    defender_->setVisible(false);
    eng::Sprite* defender = defender_;
    eng::List* steps = eng::List::create();
    steps->push(eng::CallFunc::create([defender] { defender->setVisible(true); }));
    // If no "blade" animation is registered, the frames are left out and the sequence is just the
    // show and hide steps.
    if (eng::FrameAnimation* blade = eng::Animations::shared().find("blade")) {
        steps->push(eng::PlayFrames::create(blade));
    }
    steps->push(eng::CallFunc::create([defender] { defender->setVisible(false); }));
    return eng::OnTarget::create(defender_, eng::Sequence::create(steps));
}

// Only the origin is converted to world space, through the parent. Width and height stay as
// rectInParent gives them, in the parent's units. A widget without a parent returns its own box
// unchanged.
eng::Rect CardNode::cardRect() const
{
    const eng::Rect box = rectInParent();
    const eng::Point origin = parent() != nullptr ? parent()->localToWorld(box.origin) : box.origin;
    return eng::Rect(origin.x, origin.y, box.size.width, box.size.height);
}
