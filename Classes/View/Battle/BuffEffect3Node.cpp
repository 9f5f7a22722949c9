#include "View/Battle/BuffEffect3Node.h"

#include "engine/draw/Animations.h"
#include "engine/draw/FrameAnimation.h"
#include "engine/draw/PlayFrames.h"
#include "engine/draw/Sprite.h"
#include "util/GameConstants.h"

void BuffEffect3Node::preloadAnimationBuffRes()
{
    main_ = addFrameSprite(1);
    cacheAnimation(kBr3_1, 1, 6, 1.0f / 30, eng::FrameAnimation::kForever);
}

void BuffEffect3Node::show()
{
    setSpritesVisible({main_}, true);
}

void BuffEffect3Node::hide()
{
    setSpritesVisible({main_}, false);
}

void BuffEffect3Node::effectAction()
{
    if (eng::FrameAnimation* loop = eng::Animations::shared().find(kBr3_1)) main_->run(eng::PlayFrames::create(loop));
}
