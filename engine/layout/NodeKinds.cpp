#include "engine/layout/NodeKinds.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// --- setters: each casts to the class its property belongs to -----------

template <class T, class Fn>
bool with(Node& node, Fn fn)
{
    T* typed = dynamic_cast<T*>(&node);
    if (typed == nullptr) return false;
    fn(*typed);
    return true;
}

bool setPosition(Node& n, const PropValue& v, const ApplyContext& c)
{
    n.setPosition(v.resolvePosition(c.parentSize));
    return true;
}
bool setAnchor(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setAnchorPoint(Point(v.x, v.y));
    return true;
}
bool setContentSize(Node& n, const PropValue& v, const ApplyContext& c)
{
    n.setContentSize(v.resolveSize(c.parentSize));
    return true;
}
bool setScale(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setScaleX(v.x);
    n.setScaleY(v.y);
    return true;
}
bool setRotation(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setRotation(v.x);
    return true;
}
bool setVisible(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setVisible(v.b);
    return true;
}
bool setTag(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setTag(v.i);
    return true;
}
bool setZOrder(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setZOrder(v.i);
    return true;
}
bool setOpacity(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setOpacity(static_cast<std::uint8_t>(v.i));
    return true;
}
bool setColor(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setColor(v.rgb);
    return true;
}
bool setIgnoreAnchor(Node& n, const PropValue& v, const ApplyContext&)
{
    n.setIgnoreAnchorForPosition(v.b);
    return true;
}
bool setTouchEnabled(Node& n, const PropValue& v, const ApplyContext&)
{
    return with<Layer>(n, [&](Layer& l) { l.setTouchEnabled(v.b); });
}
// The sub-file's name is read by the reader itself.
bool noSetter(Node&, const PropValue&, const ApplyContext&) { return true; }

PropertySpec prop(const char* name, PropType type, bool (*apply)(Node&, const PropValue&, const ApplyContext&))
{
    PropertySpec spec;
    spec.name = name;
    spec.type = type;
    spec.apply = apply;
    return spec;
}

PropertySpec animated(PropertySpec spec, PropType animatedType)
{
    spec.animatable = true;
    spec.animatedType = animatedType;
    return spec;
}

PropertySpec required(PropertySpec spec)
{
    spec.required = true;
    return spec;
}

NodeKind makeKind(const char* name, const NodeKind* base, std::vector<PropertySpec> properties)
{
    NodeKind kind;
    kind.name = name;
    kind.base = base;
    kind.properties = std::move(properties);
    return kind;
}

}  // namespace

const NodeKind& NodeKinds::node()
{
    static const NodeKind kind = [] {
        NodeKind k = makeKind("Node", nullptr,
                              {
                                  animated(prop("position", PropType::Position, setPosition), PropType::Point),
                                  prop("anchor", PropType::Point, setAnchor),
                                  prop("contentSize", PropType::Size, setContentSize),
                                  animated(prop("scale", PropType::Scale, setScale), PropType::Scale),
                                  animated(prop("rotation", PropType::Float, setRotation), PropType::Float),
                                  animated(prop("visible", PropType::Bool, setVisible), PropType::Bool),
                                  prop("tag", PropType::Int, setTag),
                                  prop("zOrder", PropType::Int, setZOrder),
                                  animated(prop("opacity", PropType::Byte, setOpacity), PropType::Byte),
                                  animated(prop("color", PropType::Color, setColor), PropType::Color),
                                  prop("ignoreAnchor", PropType::Bool, setIgnoreAnchor),
                              });
        k.takesCustomClass = true;
        return k;
    }();
    return kind;
}

const NodeKind& NodeKinds::layer()
{
    static const NodeKind kind = [] {
        NodeKind k = makeKind("Layer", &node(), {prop("touchEnabled", PropType::Bool, setTouchEnabled)});
        k.takesCustomClass = true;
        return k;
    }();
    return kind;
}

const NodeKind& NodeKinds::colorLayer()
{
    static const NodeKind kind = makeKind("ColorLayer", &layer(), {});
    return kind;
}

const NodeKind& NodeKinds::subFile()
{
    static const NodeKind kind = [] {
        NodeKind k = makeKind("SubFile", &node(), {required(prop("file", PropType::String, noSetter))});
        k.takesChildren = false;
        return k;
    }();
    return kind;
}

std::vector<const NodeKind*> NodeKinds::all()
{
    return {&node(), &layer(), &colorLayer(), &subFile()};
}

const NodeKind* NodeKinds::find(std::string_view className)
{
    for (const NodeKind* kind : all()) {
        if (kind->name == className) return kind;
    }
    return nullptr;
}

}  // namespace eng
