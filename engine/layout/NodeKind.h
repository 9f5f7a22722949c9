#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/layout/PropertyValue.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {

class Node;

/// What a property setter knows besides the value.
struct ApplyContext {
    /// The content size of the node's parent (the reader's parent size for
    /// a root): what percent and corner positions are measured in.
    Size parentSize;
};

/// One property of a node class in a layout document. Plain value.
struct PropertyRule {
    std::string name;
    PropType type = PropType::Float;
    /// The texts a Choice accepts.
    std::vector<std::string> choices;
    /// Sets the value on the node; false when the node is not of the class
    /// the property belongs to (the reader logs and carries on).
    bool (*apply)(Node& node, const PropValue& value, const ApplyContext& context) = nullptr;
    /// True when timelines may key it. Animated values are written in the
    /// form of `animatedType` (positions as points).
    bool animatable = false;
    PropType animatedType = PropType::Float;
    /// A document node of the class must carry it.
    bool required = false;
};

/// A node class a layout document may name in "class": its properties (its
/// own and those of its base class) and what else the node may carry.
/// Plain value; the built-in kinds live for the process (NodeKinds).
struct NodeKind {
    std::string name;
    const NodeKind* base = nullptr;
    std::vector<PropertyRule> properties;
    /// Node and Layer: a "customClass" may replace the created class.
    bool takesCustomClass = false;
    /// Menu items and buttons: "selector" and "selectorTarget".
    bool takesSelector = false;
    /// Buttons: the selector is a control selector.
    bool controlSelector = false;
    /// False for sub-files: their content comes from the other document.
    bool takesChildren = true;
    /// Menu items: hands the resolved handler and its target to the item;
    /// false when the node is not of the kind's class.
    bool (*setMenuSelector)(Node& item, Object* target, MenuSelector selector) = nullptr;
    /// Buttons: the same for a control selector and the events it is for.
    bool (*setControlSelector)(Node& button, Object* target, ControlSelector selector, unsigned events) = nullptr;

    /// The property of this kind or of a base kind, else null.
    const PropertyRule* find(std::string_view property) const;
    /// Every property, base kinds first.
    std::vector<const PropertyRule*> all() const;
    /// Every property in the order the reader applies them: this kind's
    /// own first, then each base kind's (so a size or anchor given in the
    /// document wins over what a frame or a text set).
    std::vector<const PropertyRule*> inApplyOrder() const;
    /// True when this kind is `other` or derives from it.
    bool isA(const NodeKind& other) const;
};

}  // namespace eng
