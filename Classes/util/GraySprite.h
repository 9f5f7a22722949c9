#pragma once
#include <string>

#include "engine/draw/Sprite.h"

/// A sprite that is grey however it was made (see GrayUtil).
/// Reference-counted; owned by its parent.
class GraySprite : public eng::Sprite {
public:
    /// The picture `file`, grey; null when it does not load.
    static GraySprite* create(const std::string& file) { return eng::make<GraySprite>(file); }
    bool init(const std::string& file) { return eng::Sprite::init(file); }
    /// The sprite's initialisation, then the grey program.
    bool initWithTexture(eng::Texture* texture, const eng::Rect& rect) override;
};
