// The battle screen's skill effects: where one skill's animation shows for
// one card, and the calls that open and close it inside its sequence.
#include <cstdio>

#include "View/Battle/BattleLayer.h"
#include "View/Battle/SkillEffectBaseNode.h"
#include "View/Battle/SkillEffectFactory.h"
#include "View/Card/CardNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/Sequence.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "models/Battle/BattleCard.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/Evolve/SkillData.h"
#include "util/AudioUtil.h"

namespace {
/// Skill resources above this number reuse the effect of the number less it.
constexpr int kSecondSetBase = 100;
/// Battle card states of a card that comes back from its tomb.
constexpr int kStateTombToHand = 9;
constexpr int kStateTombToTable = 11;
constexpr float kTombScale = 0.7f;

// The base is taken off once and only above it: 100 stays 100, 101 becomes 1 and 205 becomes 105.
int effectIdOf(const SkillData* skill)
{
    const int res = skill->getSkillRes();
    return res > kSecondSetBase ? res - kSecondSetBase : res;
}
}  // namespace

// Only builds the action; nothing plays until the caller runs it. Null means there is no skill, or
// no effect for its number, so the caller must test the result before adding it to a sequence.
eng::Action* BattleLayer::showSkillEffect(BattleCard* battleCard, SkillData* skill, CardNode* widget)
{
    if (skill == nullptr) return nullptr;
    eng::Ref<SkillEffectBaseNode> effect = SkillEffectFactory::getSkillEffect(effectIdOf(skill));
    if (effect == nullptr) return nullptr;
    // The effect joins its row now but may play much later, so it stays hidden until
    // readySkillEffect shows it.
    effect->hide();

    // The widget's card wins; the battle card's own card is used only when the widget gives none.
    Card* card = widget != nullptr ? widget->getCard() : nullptr;
    if (card == nullptr && battleCard != nullptr) card = battleCard->getCard();
    const int state =
        battleCard != nullptr && battleCard->getCardState() != nullptr ? battleCard->getCardState()->getState() : 0;
    TableCardNode* row = nullptr;
    if (card != nullptr) row = card->getSide() == -1 ? getOppTableCardNode() : getMyTableCardNode();

    int mode = kSkillEffectInPlace;
    if (card != nullptr && row != nullptr) {
        // A returning card counts as in its tomb whatever its status says, so the state is tested
        // first. The effect gets its parent and scale here, but its tomb position only in
        // readySkillEffect.
        if (state == kStateTombToHand || state == kStateTombToTable || card->getStatus() == Card::kDead) {
            mode = card->getSide() == -1 ? kSkillEffectAtUpTomb : kSkillEffectAtDownTomb;
            effect->setScale(kTombScale);
            row->add(effect.get());
        } else if (card->getStatus() == Card::kOnTable && widget != nullptr) {
            // On the table the place is the widget's target position rather than its current one,
            // so a card still moving gets the effect where it will end up.
            effect->setPosition(widget->getTargetPos());
            row->add(effect.get());
        }
    }

    SkillEffectBaseNode* shown = effect.get();
    eng::List* sequence = eng::List::create();
    // The calls hold the screen, as a member call's action holds its target.
    sequence->push(eng::CallFunc::withObject(
        [shown, mode](eng::Object* layer) { static_cast<BattleLayer*>(layer)->readySkillEffect(shown, mode); }, this));
    eng::List* steps = effect->genAction();
    // The effect's own steps go between the two calls, so it is shown before the first step and
    // removed after the last.
    for (std::size_t i = 0; i < steps->size(); ++i) sequence->push(steps->at<eng::Action>(i));
    sequence->push(eng::CallFunc::withObject(
        [shown](eng::Object* layer) { static_cast<BattleLayer*>(layer)->finishSkillEffect(shown); }, this));
    eng::Action* whole = eng::Sequence::create(sequence);
    // Sound number 0 means the skill is silent, and the sequence is returned without a parallel
    // part.
    if (skill->getSkillSound() != 0) {
        // Number 12 gives "skill_sound_12.mp3". The longest int takes 11 characters, so a name
        // needs at most 28 bytes with its end mark.
        char sound[40];
        std::snprintf(sound, sizeof sound, "skill_sound_%d.mp3", skill->getSkillSound());
        eng::Text* file = eng::Text::create(sound);
        // Run side by side, the sound starts together with the effect and does not delay its
        // steps.
        whole = eng::Parallel::create(
            {whole,
             eng::CallFunc::withObject(
                 [](eng::Object* name) { AudioUtil::sharedAudioUtil()->playEffect(static_cast<eng::Text*>(name)); },
                 file)});
    }
    return eng::OnTarget::create(shown, whole);
}

// Runs as the first step of the sequence. Tomb positions are in world space and the effect is a
// child of a row, so they are converted to that row's space. The tomb modes are chosen only when
// the row exists; any other mode keeps the position already set.
void BattleLayer::readySkillEffect(SkillEffectBaseNode* effect, int mode)
{
    BattleModel* battle = BattleModel::shareBattleModel();
    if (mode == kSkillEffectAtUpTomb) {
        effect->setPosition(getOppTableCardNode()->worldToLocal(battle->getUpTombPos()));
    } else if (mode == kSkillEffectAtDownTomb) {
        effect->setPosition(getMyTableCardNode()->worldToLocal(battle->getDownTombPos()));
    }
    effect->show();
}

void BattleLayer::finishSkillEffect(SkillEffectBaseNode* effect)
{
    // Last step of the sequence: the effect leaves its row and is not used again, since
    // showSkillEffect asks the factory for one on each call.
    effect->setVisible(false);
    effect->detach();
}
