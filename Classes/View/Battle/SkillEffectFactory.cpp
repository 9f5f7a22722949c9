/*
 * Maps an effect id to a function that creates the matching node. getSkillEffect checks the range,
 * takes the maker from kMakers by position and calls it. The order of the array is the mapping: an
 * entry inserted or removed in the middle shifts the effects of the ids behind it.
 */
#include "View/Battle/SkillEffectFactory.h"

#include <iterator>

#include "View/Battle/SkillEffect14Node.h"
#include "View/Battle/SkillEffect1Node.h"
#include "View/Battle/SkillEffect25Node.h"
#include "View/Battle/SkillEffect30Node.h"
#include "View/Battle/SkillEffect3Node.h"
#include "View/Battle/SkillEffectTableNode.h"

namespace {
// The create functions return different pointer types; this wrapper converts them to the base
// pointer, so that one array can hold them.
template <class Effect>
SkillEffectBaseNode* makeEffect()
{
    return Effect::create();
}

using Maker = SkillEffectBaseNode* (*)();
// Index i makes effect i + 1.
constexpr Maker kMakers[] = {
    &makeEffect<SkillEffect1Node>,  &makeEffect<SkillEffect2Node>,  &makeEffect<SkillEffect3Node>,
    &makeEffect<SkillEffect4Node>,  &makeEffect<SkillEffect5Node>,  &makeEffect<SkillEffect6Node>,
    &makeEffect<SkillEffect7Node>,  &makeEffect<SkillEffect8Node>,  &makeEffect<SkillEffect9Node>,
    &makeEffect<SkillEffect10Node>, &makeEffect<SkillEffect11Node>, &makeEffect<SkillEffect12Node>,
    &makeEffect<SkillEffect13Node>, &makeEffect<SkillEffect14Node>, &makeEffect<SkillEffect15Node>,
    &makeEffect<SkillEffect16Node>, &makeEffect<SkillEffect17Node>, &makeEffect<SkillEffect18Node>,
    &makeEffect<SkillEffect19Node>, &makeEffect<SkillEffect20Node>, &makeEffect<SkillEffect21Node>,
    &makeEffect<SkillEffect22Node>, &makeEffect<SkillEffect23Node>, &makeEffect<SkillEffect24Node>,
    &makeEffect<SkillEffect25Node>, &makeEffect<SkillEffect26Node>, &makeEffect<SkillEffect27Node>,
    &makeEffect<SkillEffect28Node>, &makeEffect<SkillEffect29Node>, &makeEffect<SkillEffect30Node>,
    &makeEffect<SkillEffect31Node>, &makeEffect<SkillEffect32Node>, &makeEffect<SkillEffect33Node>,
    &makeEffect<SkillEffect34Node>, &makeEffect<SkillEffect35Node>, &makeEffect<SkillEffect36Node>};
}  // namespace

SkillEffectBaseNode* SkillEffectFactory::getSkillEffect(int effectId)
{
    // The bound follows the array's length: with 36 entries, id 36 reads index 35, while 0 and 37
    // give null.
    if (effectId < 1 || effectId > static_cast<int>(std::size(kMakers))) return nullptr;
    return kMakers[effectId - 1]();
}
