/*
 * Covers the window with a translucent black layer and a help picture, then waits for one touch to
 * dismiss it. The touch settings made in init put this layer ahead of what lies beneath and keep
 * touches from passing through.
 */
#include "View/Battle/RestrainShowLayer.h"

#include "engine/draw/Sprite.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "models/DeviceModel.h"

namespace {
constexpr std::uint8_t kCoverOpacity = 160;
constexpr const char* kPicture = "arrow_07.png";
constexpr float kPictureX = 160;
constexpr float kPictureY = 277;
/// The tall screen (device id 2) shows the picture higher.
constexpr float kTallPictureY = 321;
constexpr int kTallDeviceId = 2;
}  // namespace

bool RestrainShowLayer::init()
{
    if (!eng::Layer::init()) return false;
    const eng::Size window = eng::SceneRunner::shared().view().designSize();
    add(eng::ColorLayer::create(eng::Rgba{0, 0, 0, kCoverOpacity}, window.width, window.height));
    // If the picture cannot be created the cover is still shown, and a touch still closes it.
    if (eng::Sprite* picture = eng::Sprite::create(kPicture)) {
        const bool tall = DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDeviceId;
        picture->setPosition(kPictureX, tall ? kTallPictureY : kPictureY);
        add(picture);
    }
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    return true;
}

bool RestrainShowLayer::ccTouchBegan(eng::Touch*)
{
    // Claiming the touch is what makes ccTouchEnded arrive for it; returning false would leave the
    // layer open.
    return true;
}

void RestrainShowLayer::ccTouchEnded(eng::Touch*)
{
    detach(true);
}
