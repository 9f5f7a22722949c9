/*
 * Runs an effect from its table row alone. initWithRow looks the row up, keeps the pointer and
 * builds the single sprite; genAction then turns the beats into actions through beatAction and
 * chains them into one sequence on that sprite. show, hide and genAction use what initWithRow set,
 * so it must have succeeded first.
 */
#include "View/Battle/SkillEffectTableNode.h"

#include "View/Battle/SkillEffectTable.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/draw/Sprite.h"

bool SkillEffectTableForm::initWithRow(int id)
{
    row_ = SkillEffectTable::row(id);
    // A row without beats is refused too: ids 1, 3 and 30 have rows, but their own classes build
    // the steps.
    if (row_ == nullptr || row_->beats.empty()) return false;
    setresId(id);
    sprite_ = addFrameSprite(1);
    sprite_->setPosition(row_->position);
    preloadAnimationSkRes();
    return true;
}

void SkillEffectTableForm::preloadAnimationSkRes()
{
    cacheTableAnimations();
}

void SkillEffectTableForm::show()
{
    sprite_->setVisible(true);
}

void SkillEffectTableForm::hide()
{
    sprite_->setVisible(false);
}

eng::List* SkillEffectTableForm::genAction()
{
    eng::List* parts = eng::List::create();
    for (std::size_t index = 0; index < row_->beats.size(); ++index) parts->push(beatAction(*row_, index));
    eng::List* steps = eng::List::create();
    steps->push(aim(sprite_, eng::Sequence::create(parts)));
    return steps;
}

eng::Action* SkillEffectTableForm::beatAction(const SkillEffectRow& row, std::size_t index) const
{
    const SkillEffectBeat& beat = row.beats[index];
    using Kind = SkillEffectBeat::Kind;
    switch (beat.kind) {
        case Kind::Play:
            return play(row.animations[beat.animation].key);
        case Kind::PlayBackwards:
            return play(row.animations[beat.animation].key)->reversed();
        case Kind::PlayFading: {
            // The fade takes its length from the animation; with a missing key, play gives a zero
            // wait and the fade lasts 0 s too.
            eng::Action* frames = play(row.animations[beat.animation].key);
            return eng::Parallel::create({frames, eng::FadeOut::create(frames->duration())});
        }
        case Kind::Hold:
            return eng::Wait::create(beat.seconds);
        case Kind::Fade:
            return eng::FadeOut::create(beat.seconds);
    }
    // Reached for a kind outside the enumerators; the sequence then goes straight on.
    return eng::Wait::create(0);
}
