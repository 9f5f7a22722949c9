/*
 * Draws the page dots by throwing the old row away and building a new one.
 */
#include "util/Pagination.h"

#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/SceneRunner.h"

bool Pagination::initWithPageCount(int pageCount)
{
    if (!eng::Node::init()) return false;
    pageCount_ = pageCount;
    curPage_ = 0;
    updata(0);
    return true;
}

// setPageCount and setCurPage only store their values; the row follows when this runs.
void Pagination::updata(int page)
{
    curPage_ = page;
    removeAll();
    const float width = eng::SceneRunner::shared().windowSize().width;
    for (int i = 0; i < pageCount_; ++i) {
        eng::Sprite* dot = eng::Sprite::fromFrameName(kDotFrame);
        if (dot == nullptr) {
            eng::log("Pagination: no frame %s; the dots are not drawn", kDotFrame);
            return;
        }
        // Three dots in a window 320 wide land at 140, 160 and 180. Both 10s are half of
        // kDotSpacing and must change with it.
        dot->setPosition(width / 2 + kDotSpacing * static_cast<float>(i) - 10 * static_cast<float>(pageCount_) + 10, 0);
        if (i != curPage_) dot->setOpacity(kDimOpacity);
        add(dot);
    }
}
