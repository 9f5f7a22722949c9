#include "engine/layout/NodeKind.h"

namespace eng {

const PropertySpec* NodeKind::find(std::string_view property) const
{
    for (const NodeKind* kind = this; kind != nullptr; kind = kind->base) {
        for (const PropertySpec& spec : kind->properties) {
            if (spec.name == property) return &spec;
        }
    }
    return nullptr;
}

std::vector<const PropertySpec*> NodeKind::all() const
{
    std::vector<const NodeKind*> chain;
    for (const NodeKind* kind = this; kind != nullptr; kind = kind->base) chain.insert(chain.begin(), kind);
    std::vector<const PropertySpec*> out;
    for (const NodeKind* kind : chain) {
        for (const PropertySpec& spec : kind->properties) out.push_back(&spec);
    }
    return out;
}

std::vector<const PropertySpec*> NodeKind::inApplyOrder() const
{
    std::vector<const PropertySpec*> out;
    for (const NodeKind* kind = this; kind != nullptr; kind = kind->base) {
        for (const PropertySpec& spec : kind->properties) out.push_back(&spec);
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
