/*
 * Animates a popup with two actions of equal length, the mask's opacity and the panel's scale.
 * `prepare` sets the closed state, `open` runs away from it and `close` runs back to it. Either
 * node may be null, and its half is then skipped.
 */
#include "View/PopupMotion.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ColorLayer.h"

void PopupMotion::prepare(eng::ColorLayer* mask, eng::Node* panel)
{
    if (mask != nullptr) mask->setOpacity(0);
    if (panel != nullptr) panel->setScale(0);
}

void PopupMotion::open(eng::ColorLayer* mask, eng::Node* panel)
{
    if (panel != nullptr) {
        panel->setScale(0);
        panel->run(eng::ScaleTo::create(kSeconds, 1));
    }
    if (mask != nullptr) {
        mask->setVisible(true);
        mask->run(eng::FadeTo::create(kSeconds, kMaskOpacity));
    }
}

void PopupMotion::close(eng::ColorLayer* mask, eng::Node* panel, const std::function<void()>& done)
{
    if (mask != nullptr) mask->run(eng::FadeTo::create(kSeconds, 0));
    // `done` normally follows the panel's scaling in one sequence. Without a panel it runs now,
    // before the mask has faded, and it must hold a callable in both cases.
    if (panel == nullptr) {
        done();
        return;
    }
    panel->run(eng::Sequence::create({eng::ScaleTo::create(kSeconds, 0), eng::CallFunc::create(done)}));
}
