/*
 * Helpers for prop rows: one puts a sprite frame into a holder, one splits a row into picture side
 * and bar side, and one books a granted use against the model's props list.
 */
#include "View/Nanban/NanbanPropRow.h"

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/scene/Node.h"
#include "models/Nanban/PropsInfo.h"
#include "models/NanbanModel.h"

namespace NanbanPropRow {

bool showPicture(eng::Node* holder, const std::string& frameName)
{
    eng::Frame* frame = eng::SpriteFrames::shared().find(frameName);
    if (holder == nullptr || frame == nullptr) return false;
    eng::Sprite* picture = eng::Sprite::create();
    picture->setFrame(frame);
    holder->add(picture, kPictureZ);
    holder->setContentSize(picture->contentSize());
    return true;
}

bool isClickBar(const eng::Node* holder, eng::Point touch)
{
    if (holder == nullptr || holder->parent() == nullptr) return true;
    // The sum is cut to a whole number: a holder at x 10 with width 75 gives 47.5, so the line
    // lies at 47 in the parent's space.
    const int centre = static_cast<int>(holder->position().x + holder->contentSize().width / 2);
    const eng::Point edge = holder->parent()->localToWorld(eng::Point(static_cast<float>(centre), 0));
    return touch.x > edge.x;
}

void takeUsedProp(NanbanModel* model)
{
    if (model == nullptr) return;
    // Held: leaving the list may release it.
    eng::Ref<PropsInfo> used(model->getChooseToUseProp());
    eng::List* owned = model->getPropsList();
    if (used.get() != nullptr && owned != nullptr) {
        if (used->getCurrentPropsNum() == 1) {
            (void)owned->removeFirst(used.get());
        } else if (owned->contains(used.get())) {
            used->setCurrentPropsNum(used->getCurrentPropsNum() - 1);
        }
    }
    // Cleared even when no count changed, so a second call for the same use takes nothing.
    model->setChooseToUseProp(nullptr);
}

}  // namespace NanbanPropRow
