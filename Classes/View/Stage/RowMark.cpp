/*
 * Switches a row's mark between blinking, steady and hidden, ending the previous state first so
 * that effects never pile up on a reused sprite.
 */
#include "View/Stage/RowMark.h"

#include "engine/actions/Forever.h"
#include "engine/draw/Sprite.h"
#include "util/PictureUtil.h"
#include "util/SynchroBlink.h"

namespace {
constexpr float kBlinkSeconds = 2.0f;
constexpr int kFullOpacity = 255;
}  // namespace

void RowMark::show(eng::Sprite* mark, const char* frame, bool blinking)
{
    if (mark == nullptr) return;
    mark->stopActions();
    if (frame == nullptr) {
        mark->setVisible(false);
        return;
    }
    // Without the frame in the art the layout's picture stands in.
    (void)PictureUtil::showFrame(mark, frame);
    mark->setVisible(true);
    // A stopped blink can leave any opacity, and a steady mark would keep it.
    mark->setOpacity(kFullOpacity);
    if (blinking) mark->run(eng::Forever::create(SynchroBlink::create(kBlinkSeconds, 0, kFullOpacity)));
}
