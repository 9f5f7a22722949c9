#include "View/PopupMotion.h"

#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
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
