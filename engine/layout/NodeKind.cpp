/*
 * Answers property and ancestry questions by following base pointers from a kind upwards. Returned
 * rules point into the kinds' own vectors, so they hold only while those vectors stay unchanged.
 */
#include "engine/layout/NodeKind.h"

namespace eng {

const PropertyRule* NodeKind::find(std::string_view property) const
{
    // The nearest kind wins when a derived kind repeats a base property's name.
    for (const NodeKind* kind = this; kind != nullptr; kind = kind->base) {
        for (const PropertyRule& rule : kind->properties) {
            if (rule.name == property) return &rule;
        }
    }
    return nullptr;
}

std::vector<const PropertyRule*> NodeKind::all() const
{
    std::vector<const NodeKind*> chain;
    // Inserting at the front reverses the walk: C over B over A gives A, B, C.
    for (const NodeKind* kind = this; kind != nullptr; kind = kind->base) chain.insert(chain.begin(), kind);
    std::vector<const PropertyRule*> out;
    for (const NodeKind* kind : chain) {
        for (const PropertyRule& rule : kind->properties) out.push_back(&rule);
    }
    return out;
}

std::vector<const PropertyRule*> NodeKind::inApplyOrder() const
{
    std::vector<const PropertyRule*> out;
    for (const NodeKind* kind = this; kind != nullptr; kind = kind->base) {
        for (const PropertyRule& rule : kind->properties) out.push_back(&rule);
    }
    return out;
}

bool NodeKind::isA(const NodeKind& other) const
{
    for (const NodeKind* kind = this; kind != nullptr; kind = kind->base) {
        if (kind == &other) return true;
    }
    return false;
}

}  // namespace eng
