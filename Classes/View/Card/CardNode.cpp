/*
 * Adds to a loaded card layout the parts made in code, runs its cool-down display and turns lists
 * of buff ids into actions. onNodeLoaded has to run first, as it creates the cool-down number that
 * the other methods use. playCdAction moves the countdown on by one step and, at 0, goes over to
 * the playable glow. The buff methods only build actions and return them for the caller to run.
 * They meet through _effectNode, where an effect is tagged with its effect id so that
 * hideBuffEffect can find what showBuffEffect added.
 */
#include "View/Card/CardNode.h"

#include <string>
#include <vector>

#include "View/Battle/BuffEffectBaseNode.h"
#include "View/Battle/BuffEffectFactory.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/CardNodeParts.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Forever.h"
#include "engine/actions/Hide.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Int.h"
#include "engine/draw/CharMapLabel.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Layer.h"
#include "models/Battle/AttackEffectData.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "util/PictureUtil.h"
#include "util/SynchroBlink.h"

using cardparts::setShown;
using cardparts::showWhole;

namespace {
constexpr float kBlinkPeriod = 1.0f;
constexpr int kBlinkFrom = 150;
constexpr int kBlinkTo = 255;
constexpr float kHalfTurn = 180;

// Returns null for an empty list instead of an empty action, so callers of the buff methods have
// to test the result before running it.
eng::Action* together(const std::vector<eng::Action*>& actions)
{
    if (actions.empty()) return nullptr;
    eng::List* list = eng::List::create();
    for (eng::Action* action : actions) list->push(action);
    return eng::Parallel::create(list);
}
}  // namespace

bool CardNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_cardBm", _cardBm) || bind("_cardFrame", _cardFrame) || bind("_cardAvatar", _cardAvatar) ||
           bind("_cardNameLabel", _cardNameLabel) || bind("_level", _level) || bind("_levelLabel", _levelLabel) ||
           bind("_sandClock", _sandClock) || bind("_maskLayer", _maskLayer) || bind("_cdIcon", _cdIcon) ||
           bind("_suitSprite", _suitSprite) || bind("_faceLabel", _faceLabel) || bind("_hpLabel", _hpLabel) ||
           bind("_attackLabel", _attackLabel) || bind("_buffLabel", _buffLabel) || bind("_effectNode", _effectNode) ||
           bind("_chooseCardEffect", _chooseCardEffect);
}

void CardNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // Keeps the place the layout gave the suit sprite, read here before anything else in this
    // class touches it.
    if (_suitSprite != nullptr) suitHome_ = _suitSprite->position();
    defender_ = eng::Sprite::create();
    if (_effectNode != nullptr) _effectNode->add(defender_);
    // The number is not part of the layout: it is created here and centred on the card, which
    // needs the content size of the loaded node.
    cdTurnLabel_ = eng::CharMapLabel::create("0", "turn_font.png", 20, 30, '.');
    cdTurnLabel_->setAnchorPoint(eng::Point(0.5f, 0.5f));
    cdTurnLabel_->setPosition(contentSize().width / 2, contentSize().height / 2);
    cdTurnLabel_->setScale(1);
    add(cdTurnLabel_);
    // _maskLayer is not in this list, so it keeps the visibility it was loaded with.
    for (eng::Node* hidden :
         {static_cast<eng::Node*>(_level), static_cast<eng::Node*>(_sandClock), static_cast<eng::Node*>(_levelLabel),
          static_cast<eng::Node*>(cdTurnLabel_), static_cast<eng::Node*>(_cdIcon)}) {
        setShown(hidden, false);
    }
}

void CardNode::showCdMask()
{
    showWhole(cdTurnLabel_);
    showWhole(_maskLayer);
    showWhole(_cdIcon);
}

// Takes effect at once, without the shrinking of hideCdMask. The mask is the one choose shows, so
// this also removes the mark of a chosen card.
void CardNode::hideCdNoAction()
{
    setShown(_maskLayer, false);
    setShown(cdTurnLabel_, false);
    setShown(_cdIcon, false);
}

void CardNode::hideCdMask()
{
    for (eng::Node* part : {static_cast<eng::Node*>(_maskLayer), static_cast<eng::Node*>(cdTurnLabel_),
                            static_cast<eng::Node*>(_cdIcon)}) {
        if (part == nullptr) continue;
        // Afterwards the parts are at scale 0 as well as hidden, so setting them visible is not
        // enough to bring them back.
        part->run(eng::Sequence::create({eng::ScaleTo::create(kCdPopSeconds, 0), eng::Hide::create()}));
    }
}

// Ends the half turn of playCdAction: with the rotation back at 0, each step starts from the same
// position instead of the 180 degrees reached before.
void CardNode::resetCdIcon()
{
    if (_cdIcon == nullptr) return;
    PictureUtil::showFrame(_cdIcon, "sand_cd_1.png");
    _cdIcon->setRotation(0);
}

void CardNode::playCdAction(int turns)
{
    // At 0 no number is written: the parts shrink away and the glow starts in the same call,
    // without waiting for the shrinking to end.
    if (turns == 0) {
        hideCdMask();
        showPlayableGlow();
        return;
    }
    if (cdTurnLabel_ != nullptr) {
        // The text changes between the two scalings, while the number is at its smallest, so the
        // jump from one value to the next is hardly seen.
        cdTurnLabel_->run(eng::Sequence::create(
            {eng::ScaleTo::create(kCdPopSeconds, kCdPopScale),
             eng::CallFunc::create([this, turns] { cdTurnLabel_->setText(std::to_string(turns)); }),
             eng::ScaleTo::create(kCdPopSeconds, 1)}));
    }
    if (_cdIcon != nullptr) {
        PictureUtil::showFrame(_cdIcon, "sand_cd_2.png");
        _cdIcon->run(eng::Sequence::create(
            {eng::RotateBy::create(kCdTurnSeconds, kHalfTurn), eng::CallFunc::create([this] { resetCdIcon(); })}));
    }
}

// Adds the effects to the card at once but hidden; they appear when the returned action runs.
// Entries that are not numbers, have no config row, have a resource of 0 or get no node from the
// factory are skipped. Null comes back when nothing is left to start.
eng::Action* CardNode::showBuffEffect(eng::List* buffIds)
{
    if (buffIds == nullptr || _effectNode == nullptr) return nullptr;
    std::vector<eng::Action*> starts;
    for (eng::Object* entry : *buffIds) {
        auto* id = dynamic_cast<eng::Int*>(entry);
        AttackEffectData* row =
            id != nullptr ? ConfigDataModel::shareConfigDataModel()->getEffectData(id->intValue()) : nullptr;
        if (row == nullptr || row->getEffectRes() == 0) continue;
        BuffEffectBaseNode* effect = BuffEffectFactory::getBuffEffect(row->getEffectRes());
        if (effect == nullptr) continue;
        effect->hide();
        effect->setPosition(0, 0);
        // The tag is the effect id, not the resource number used to create the node;
        // hideBuffEffect looks it up by the same id.
        _effectNode->add(effect, 0, row->getEffectId());
        // OnTarget ties the steps to the effect, whichever node runs the combined action. The
        // effect is shown first, then its own motion starts.
        starts.push_back(eng::OnTarget::create(
            effect, eng::Sequence::create({eng::CallFunc::create([effect] { effect->show(); }),
                                           eng::CallFunc::create([effect] { effect->effectAction(); })})));
    }
    return together(starts);
}

// The nodes are looked up when this is called, not when the action runs, so showBuffEffect must
// already have added them. An effect added in between is not removed by this action.
eng::Action* CardNode::hideBuffEffect(eng::List* buffIds)
{
    if (buffIds == nullptr || _effectNode == nullptr) return nullptr;
    std::vector<eng::Action*> removals;
    for (eng::Object* entry : *buffIds) {
        auto* id = dynamic_cast<eng::Int*>(entry);
        AttackEffectData* row =
            id != nullptr ? ConfigDataModel::shareConfigDataModel()->getEffectData(id->intValue()) : nullptr;
        if (row == nullptr) continue;
        auto* effect = dynamic_cast<BuffEffectBaseNode*>(_effectNode->childByTag(row->getEffectId()));
        if (effect == nullptr) continue;
        // The action may run much later, when the effect is already gone; the weak reference then
        // gives null instead of a dangling pointer.
        eng::WeakRef<BuffEffectBaseNode> weak(effect);
        removals.push_back(eng::CallFunc::create([weak] {
            BuffEffectBaseNode* node = weak.get();
            // An id listed twice finds the same node twice. The first removal takes it off its
            // parent, and the second then finds no parent and does nothing.
            if (node != nullptr && node->parent() != nullptr) node->parent()->remove(node);
        }));
    }
    return together(removals);
}

void CardNode::setTableNode(TableCardNode* value)
{
    tableNode_ = value;
}

void CardNode::setCard(Card* value)
{
    card_ = value;
}

void CardNode::setCardData(CardData* value)
{
    cardData_ = value;
}

// Uses the cool-down mask as the mark of a chosen card, so choosing and the countdown overwrite
// each other's state: unchoose also hides a mask that showCdMask put up.
void CardNode::choose()
{
    showWhole(_maskLayer);
}

void CardNode::unchoose()
{
    setShown(_maskLayer, false);
}

void CardNode::finishMove()
{
    isMove_ = false;
}

void CardNode::showPlayableGlow()
{
    if (_chooseCardEffect == nullptr) return;
    _chooseCardEffect->setVisible(true);
    // Forever has no end of its own, so the glow goes on until the action is stopped from
    // elsewhere; this method only starts it.
    _chooseCardEffect->run(eng::Forever::create(SynchroBlink::create(kBlinkPeriod, kBlinkFrom, kBlinkTo)));
}
