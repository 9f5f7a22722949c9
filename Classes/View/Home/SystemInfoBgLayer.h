#pragma once
#include "engine/core/Geometry.h"
#include "engine/scene/ColorLayer.h"

/// The strip of the hub's system-message ticker (tag 875): a black layer
/// that draws its children clipped to its own rectangle on screen, so the
/// message is seen only inside it. It swallows every touch (priority 0);
/// a tap inside the strip's row opens the current system message's link
/// in the browser, when it has one. Reference-counted; owned by the hub.
class SystemInfoBgLayer : public eng::ColorLayer {
public:
    static SystemInfoBgLayer* create() { return eng::make<SystemInfoBgLayer>(); }
    /// Black, fully opaque, one-by-one touches that swallow.
    bool init();

    /// Draws itself and its children inside the scissor window of clipRect().
    void visit() override;
    /// Its rectangle in world space: its origin, its size scaled by its own
    /// and every ancestor's scale.
    eng::Rect clipRect() const;

    bool ccTouchBegan(eng::Touch* touch) override;
    /// Opens the link (web addresses only) of a tap that ends on the strip's row.
    void ccTouchEnded(eng::Touch* touch) override;
};
