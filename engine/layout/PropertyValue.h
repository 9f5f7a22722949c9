#pragma once
#include <json/value.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

/// How a layout writes one property value (see LAYOUT_FORMAT.md).
enum class PropType {
    Position,   ///< [x, y] or {"x", "y", "type": points | percent | topLeft | topRight | bottomRight}
    Size,       ///< [w, h] or {"width", "height", "type": points | percent}
    Point,      ///< [x, y]
    Scale,      ///< a number (both axes) or [sx, sy]
    Float,      ///< a number
    Int,        ///< an integer
    Byte,       ///< an integer 0-255
    Bool,       ///< true | false
    String,     ///< a text
    Color,      ///< [r, g, b], each 0-255
    Choice,     ///< one of a fixed set of texts
    ChoiceSet,  ///< an array of texts from a fixed set (held as bits: the k-th choice is bit k)
};

/// What a position's numbers are measured from.
enum class PositionRef { Points, Percent, TopLeft, TopRight, BottomRight };
/// What a size's numbers are measured in.
enum class SizeUnit { Points, Percent };

/// One parsed property value. Plain value; which fields hold the value
/// depends on the property's PropType.
struct PropValue {
    float x = 0;  ///< Position/Size/Point/Scale first number, Float value
    float y = 0;  ///< second number
    int i = 0;    ///< Int, Byte
    bool b = false;
    std::string s;  ///< String, Choice
    Rgb rgb;
    PositionRef positionRef = PositionRef::Points;
    SizeUnit sizeUnit = SizeUnit::Points;

    /// The position in points inside a parent of `parent` size.
    eng::Point resolvePosition(eng::Size parent) const;
    /// The size in points inside a parent of `parent` size.
    eng::Size resolveSize(eng::Size parent) const;
};

/// Reads `json` as a value of `type`; nullopt with `error` set when it does
/// not fit. Numbers must be finite and within ±1e7. `choices` lists the
/// texts a Choice accepts.
std::optional<PropValue> parsePropValue(PropType type, const Json::Value& json, const std::vector<std::string>& choices,
                                        std::string& error);

/// The value between `from` and `to` at t (numbers and colour channels
/// interpolated, and extrapolated for t outside 0-1; t = 1 gives exactly
/// `to`); Bool, String and Choice jump at t = 1.
PropValue interpolate(PropType type, const PropValue& from, const PropValue& to, float t);

/// A short description of the value's expected form, for error messages.
const char* describe(PropType type);

}  // namespace eng
