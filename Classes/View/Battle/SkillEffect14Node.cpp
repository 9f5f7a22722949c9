/*
 * Combines a set of lines with three copies of one picture that pop up in turn, grow and fade.
 * init creates the sprites and lines once, and genAction builds fresh actions for them on each
 * call. Those actions make the peaches visible themselves, which is why show() leaves them alone
 * while hide() covers them too.
 */
#include "View/Battle/SkillEffect14Node.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/draw/BlendFunc.h"
#include "engine/draw/Sprite.h"

namespace {
constexpr float kPeachScales[] = {0.6f, 0.8f, 1.0f};
constexpr float kPeachStagger = 5.0f / 30;
constexpr float kPeachDelay = 1.0f / 3;
constexpr float kPeachSeconds = 1.0f / 6;
constexpr float kPeachLastScale = 1.5f;

void showPeach(eng::Node* peach)
{
    peach->setVisible(true);
}
}  // namespace

bool SkillEffect14Node::init()
{
    setresId(14);
    for (float scale : kPeachScales) {
        eng::Sprite* peach = addFrameSprite(1);
        peach->setScale(scale);
        peach->setBlend(eng::BlendFunc::additive());
        peaches_.emplace_back(peach);
    }
    lines_.build(this, frameFile(14, 2));
    preloadAnimationSkRes();
    return true;
}

void SkillEffect14Node::show()
{
    lines_.setVisible(true);
}

void SkillEffect14Node::hide()
{
    lines_.setVisible(false);
    for (const eng::Ref<eng::Sprite>& peach : peaches_) peach->setVisible(false);
}

eng::List* SkillEffect14Node::genAction()
{
    eng::List* together = eng::List::create();
    lines_.pushActions(together, 1.0f / 6);
    for (std::size_t k = 0; k < peaches_.size(); ++k) {
        // The waits are about 0.33, 0.5 and 0.67 s. Each peach then needs two stages of 1/6 s, so
        // the last one is gone after about 1 s.
        const float wait = static_cast<float>(k) * kPeachStagger + kPeachDelay;
        together->push(
            aim(peaches_[k].get(),
                eng::Sequence::create({eng::Wait::create(wait), eng::CallFunc::withNode(&showPeach),
                                       eng::ScaleTo::create(kPeachSeconds, 1.0f),
                                       eng::Parallel::create({eng::ScaleTo::create(kPeachSeconds, kPeachLastScale),
                                                              eng::FadeOut::create(kPeachSeconds)})})));
    }
    eng::List* steps = eng::List::create();
    // Everything is wrapped in one Parallel, so the returned list has a single step however many
    // actions the lines add.
    steps->push(eng::Parallel::create(together));
    return steps;
}
