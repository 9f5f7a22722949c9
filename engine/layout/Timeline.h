#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/layout/KeyframeEasing.h"
#include "engine/layout/NodeKind.h"
#include "engine/layout/PropertyValue.h"
#include "engine/scene/Node.h"

namespace eng {

/// One named animation sequence of a layout: keyframed properties of some
/// of its nodes over a fixed duration. Plain value, made by the reader.
struct Timeline {
    struct Keyframe {
        std::int64_t timeMicros = 0;
        PropValue value;
        /// How the value travels to the next keyframe.
        KeyframeEasing easing;
    };
    /// The keyframes of one property of one node, in time order.
    struct Track {
        WeakRef<Node> node;
        const PropertyRule* property = nullptr;
        std::vector<Keyframe> keyframes;
    };

    std::string name;
    std::int64_t durationMicros = 0;
    bool autoPlay = false;
    std::vector<Track> tracks;
};

}  // namespace eng
