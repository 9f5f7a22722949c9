#include "View/Battle/BuffEffect5Node.h"

#include "engine/draw/Animations.h"
#include "engine/draw/FrameAnimation.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "util/GameConstants.h"

void BuffEffect5Node::preloadAnimationBuffRes()
{
    main_ = addFrameSprite(1);
    cacheAnimation(kBr5_1, 1, 3, 1.0f / 15, eng::FrameAnimation::kForever);
}

void BuffEffect5Node::show()
{
    setSpritesVisible({main_}, true);
}

void BuffEffect5Node::hide()
{
    setSpritesVisible({main_}, false);
}

void BuffEffect5Node::effectAction()
{
    if (eng::FrameAnimation* loop = eng::Animations::shared().find(kBr5_1)) main_->run(eng::PlayFrames::create(loop));
}
