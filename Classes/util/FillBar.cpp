/*
 * Builds a progress bar from a sprite frame and anchors it at the left edge.
 */
#include "util/FillBar.h"

#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "util/PictureUtil.h"

eng::ProgressBar* FillBar::fromLeft(const std::string& frame, float percent)
{
    eng::Sprite* fill = eng::Sprite::create();
    PictureUtil::showFrame(fill, frame);
    eng::ProgressBar* bar = eng::ProgressBar::create(fill);
    bar->setKind(eng::ProgressKind::Bar);
    bar->setMidpoint(eng::Point(0, 0.5f));
    // Rate (1, 0) changes the width alone: at 25 percent the left quarter shows, at full height.
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercent(percent);
    return bar;
}
