/*
 * Lays out one framed head picture per array element from left to right; only the array's size
 * matters, its elements are not read.
 */
#include "View/Guild/GuildPicNode.h"

#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"

namespace {
constexpr float kFirstX = 44;
constexpr float kStepX = 58;
constexpr float kY = 20;
}  // namespace

void GuildPicNode::initWithArr(eng::List* array)
{
    if (array == nullptr) return;
    for (std::size_t i = 0; i < array->size(); ++i) {
        // Element 0 sits at x = 44, element 2 at 44 + 58 × 2 = 160.
        const eng::Point at(kFirstX + kStepX * static_cast<float>(i), kY);
        // A picture that does not load is left out rather than drawn empty.
        for (const char* picture : {kHeadPicture, kFramePicture}) {
            // The head comes before the frame so that the frame lies over it. Sprites of an
            // earlier call are not removed.
            eng::Sprite* sprite = eng::Sprite::create(picture);
            if (sprite == nullptr) {
                eng::log("GuildPicNode: %s could not be loaded; left out", picture);
                continue;
            }
            sprite->setPosition(at);
            add(sprite);
        }
    }
}
