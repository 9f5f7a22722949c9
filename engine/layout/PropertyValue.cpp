/*
 * Turns JSON values into typed PropValues, resolves them against a parent's size and blends two of
 * them for animation. parsePropValue picks a reader by PropType and yields either a complete value
 * or an error text built with describe. Range checks happen while parsing, which lets later code
 * narrow numbers without testing again. Percentages and corner references are kept as written
 * until resolvePosition or resolveSize is called.
 */
#include "engine/layout/PropertyValue.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Keeps every number far inside float range, so no conversion overflows.
constexpr double kLimit = 1e7;

// Booleans are turned away explicitly, so true is never taken as 1. The limits themselves are
// accepted, and out is written only on success.
bool readNumber(const Json::Value& json, float& out)
{
    if (!json.isNumeric() || json.isBool()) return false;
    double v = json.asDouble();
    if (!std::isfinite(v) || v > kLimit || v < -kLimit) return false;
    out = static_cast<float>(v);
    return true;
}

bool readPair(const Json::Value& json, float& a, float& b)
{
    // The array and length tests must precede the indexing. A failure on the second number leaves
    // a already changed: [3, "x"] sets a to 3 and returns false, so callers must not use the
    // outputs after a false.
    return json.isArray() && json.size() == 2 && readNumber(json[0u], a) && readNumber(json[1u], b);
}

bool readInt(const Json::Value& json, int& out)
{
    // isInt comes before asInt because JsonCpp throws when a value cannot be converted to an int.
    if (!json.isInt() || json.isBool()) return false;
    Json::Int v = json.asInt();
    if (v > kLimit || v < -kLimit) return false;
    out = static_cast<int>(v);
    return true;
}

// Catches misspelled keys, but does not check that the wanted ones are present. The value must be
// an object, which both callers test first.
bool hasOnly(const Json::Value& json, std::initializer_list<const char*> keys)
{
    for (const std::string& key : json.getMemberNames()) {
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) return false;
    }
    return true;
}

std::optional<PropValue> parsePosition(const Json::Value& json)
{
    PropValue v;
    if (readPair(json, v.x, v.y)) return v;
    if (!json.isObject() || !hasOnly(json, {"x", "y", "type"})) return std::nullopt;
    // A missing key reads as a null value, which readNumber refuses, so both x and y are required.
    if (!readNumber(json["x"], v.x) || !readNumber(json["y"], v.y)) return std::nullopt;
    const Json::Value& type = json["type"];
    // Without a type, the reference stays at PropValue's default, just as in the short [x, y]
    // form.
    if (type.isNull()) return v;
    if (!type.isString()) return std::nullopt;
    const std::string t = type.asString();
    if (t == "points") {
        v.positionRef = PositionRef::Points;
    } else if (t == "percent") {
        v.positionRef = PositionRef::Percent;
    } else if (t == "topLeft") {
        v.positionRef = PositionRef::TopLeft;
    } else if (t == "topRight") {
        v.positionRef = PositionRef::TopRight;
    } else if (t == "bottomRight") {
        v.positionRef = PositionRef::BottomRight;
    } else {
        return std::nullopt;
    }
    return v;
}

std::optional<PropValue> parseSize(const Json::Value& json)
{
    PropValue v;
    if (readPair(json, v.x, v.y)) {
        // Negative sizes are refused in both forms, so [-1, 5] ends here without trying the object
        // form. There is no upper check on percent: 150 is allowed.
        if (v.x < 0 || v.y < 0) return std::nullopt;
        return v;
    }
    if (!json.isObject() || !hasOnly(json, {"width", "height", "type"})) return std::nullopt;
    if (!readNumber(json["width"], v.x) || !readNumber(json["height"], v.y)) return std::nullopt;
    if (v.x < 0 || v.y < 0) return std::nullopt;
    const Json::Value& type = json["type"];
    if (type.isNull()) return v;
    if (!type.isString()) return std::nullopt;
    if (type.asString() == "points") {
        v.sizeUnit = SizeUnit::Points;
    } else if (type.asString() == "percent") {
        v.sizeUnit = SizeUnit::Percent;
    } else {
        return std::nullopt;
    }
    return v;
}

std::optional<PropValue> parseColor(const Json::Value& json)
{
    if (!json.isArray() || json.size() != 3) return std::nullopt;
    int c[3];
    for (Json::ArrayIndex k = 0; k < 3; ++k) {
        // The range test comes before the narrowing casts below, which would otherwise wrap 256 to
        // 0.
        if (!readInt(json[k], c[k]) || c[k] < 0 || c[k] > 255) return std::nullopt;
    }
    PropValue v;
    v.rgb = Rgb{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2])};
    return v;
}

}  // namespace

Point PropValue::resolvePosition(Size parent) const
{
    // The corner cases measure inwards from the named corner, with y growing upwards in the
    // result. For a 400 by 300 parent and (10, 20): topRight gives (390, 280) and bottomRight
    // (390, 20). As Percent, (50, 25) gives (200, 75).
    switch (positionRef) {
        case PositionRef::Points:
            return {x, y};
        case PositionRef::Percent:
            return {x * parent.width / 100, y * parent.height / 100};
        case PositionRef::TopLeft:
            return {x, parent.height - y};
        case PositionRef::TopRight:
            return {parent.width - x, parent.height - y};
        case PositionRef::BottomRight:
            return {parent.width - x, y};
    }
    return {x, y};
}

Size PropValue::resolveSize(Size parent) const
{
    if (sizeUnit == SizeUnit::Percent) return {x * parent.width / 100, y * parent.height / 100};
    return {x, y};
}

std::optional<PropValue> parsePropValue(PropType type, const Json::Value& json, const std::vector<std::string>& choices,
                                        std::string& error)
{
    // Stays empty unless a case accepts the value, so a case can simply break to report failure.
    std::optional<PropValue> out;
    PropValue v;
    switch (type) {
        case PropType::Position:
            out = parsePosition(json);
            break;
        case PropType::Size:
            out = parseSize(json);
            break;
        case PropType::Point:
            if (readPair(json, v.x, v.y)) out = v;
            break;
        case PropType::Scale:
            if (readNumber(json, v.x)) {
                // One number means the same scale on both axes, and setScale reads both.
                v.y = v.x;
                out = v;
            } else if (readPair(json, v.x, v.y)) {
                out = v;
            }
            break;
        case PropType::Float:
            if (readNumber(json, v.x)) out = v;
            break;
        case PropType::Int:
            if (readInt(json, v.i)) out = v;
            break;
        case PropType::Byte:
            if (readInt(json, v.i) && v.i >= 0 && v.i <= 255) out = v;
            break;
        case PropType::Bool:
            if (json.isBool()) {
                v.b = json.asBool();
                out = v;
            }
            break;
        case PropType::String:
            if (json.isString()) {
                v.s = json.asString();
                out = v;
            }
            break;
        case PropType::Color:
            out = parseColor(json);
            break;
        case PropType::Choice:
            if (json.isString() && std::find(choices.begin(), choices.end(), json.asString()) != choices.end()) {
                v.s = json.asString();
                out = v;
            }
            break;
        case PropType::ChoiceSet: {
            // An empty array is an error, not an empty mask. The limit of 30 choices keeps the
            // shift below inside a positive int.
            if (!json.isArray() || json.empty() || choices.size() > 30) break;
            bool ok = true;
            for (Json::ArrayIndex k = 0; k < json.size() && ok; ++k) {
                // An element that is not text is treated like an unknown name, and asString is not
                // called on it.
                auto it =
                    json[k].isString() ? std::find(choices.begin(), choices.end(), json[k].asString()) : choices.end();
                ok = it != choices.end();
                // Bit k stands for choices[k]. A name given twice sets the same bit, so duplicates
                // do no harm.
                if (ok) v.i |= 1 << static_cast<int>(it - choices.begin());
            }
            if (ok) out = v;
            break;
        }
    }
    if (!out) {
        // error is touched only on failure. A refused blend name reads: expected one of the names
        // (normal | additive | alphaAdditive).
        error = std::string("expected ") + describe(type);
        if (type == PropType::Choice || type == PropType::ChoiceSet) {
            error += " (";
            for (std::size_t k = 0; k < choices.size(); ++k) error += (k ? " | " : "") + choices[k];
            error += ")";
        }
    }
    return out;
}

PropValue interpolate(PropType type, const PropValue& from, const PropValue& to, float t)
{
    // Exactly the end value at 1; easing curves may overshoot on the way.
    if (t == 1.0f) return to;
    // Starting from a copy keeps the fields that are not blended, such as positionRef and
    // sizeUnit. The two ends should therefore share the same reference and unit.
    PropValue v = from;
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
        float c = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
        // Clamped because an overshooting t leaves the byte range: from 200 to 250 at t = 1.2
        // gives 260, stored as 255. The cast drops any fraction.
        return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 255.0f));
    };
    switch (type) {
        case PropType::Position:
        case PropType::Size:
        case PropType::Point:
        case PropType::Scale:
        case PropType::Float:
            v.x = mix(from.x, to.x);
            v.y = mix(from.y, to.y);
            break;
        case PropType::Int:
        case PropType::Byte: {
            float i = mix(static_cast<float>(from.i), static_cast<float>(to.i));
            // Only Byte is clamped; a plain Int may pass its end value while t overshoots. The
            // cast truncates towards zero, so 7.9 becomes 7.
            v.i = static_cast<int>(type == PropType::Byte ? std::clamp(i, 0.0f, 255.0f) : i);
            break;
        }
        case PropType::Color:
            v.rgb = Rgb{channel(from.rgb.r, to.rgb.r), channel(from.rgb.g, to.rgb.g), channel(from.rgb.b, to.rgb.b)};
            break;
        case PropType::Bool:
        case PropType::String:
        case PropType::Choice:
        case PropType::ChoiceSet:
            // These types have no in-between: v stays at from while t is below 1 and becomes to
            // from 1 upwards.
            if (t > 1.0f) return to;
            break;
    }
    return v;
}

// The phrases follow the word "expected" in the parser's error text, so they start in lower case
// and have no full stop.
const char* describe(PropType type)
{
    switch (type) {
        case PropType::Position:
            return "a position: [x, y] or {\"x\", \"y\", \"type\"}";
        case PropType::Size:
            return "a size: [width, height] or {\"width\", \"height\", \"type\"}, not negative";
        case PropType::Point:
            return "a point: [x, y]";
        case PropType::Scale:
            return "a scale: a number or [sx, sy]";
        case PropType::Float:
            return "a number";
        case PropType::Int:
            return "an integer";
        case PropType::Byte:
            return "an integer from 0 to 255";
        case PropType::Bool:
            return "true or false";
        case PropType::String:
            return "a text";
        case PropType::Color:
            return "a colour: [r, g, b], each 0 to 255";
        case PropType::Choice:
            return "one of the names";
        case PropType::ChoiceSet:
            return "a non-empty array of the names";
    }
    return "a value";
}

}  // namespace eng
