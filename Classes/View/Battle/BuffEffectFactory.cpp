/*
 * Picks the node class for an animation number and hands that same number on, so the frame names
 * the node builds from it belong to its class. Zero, negative numbers and anything above 8 end in
 * the default branch, so a caller has to test the result for null before using it.
 */
#include "View/Battle/BuffEffectFactory.h"

#include "View/Battle/BuffEffect1Node.h"
#include "View/Battle/BuffEffect2Node.h"
#include "View/Battle/BuffEffect3Node.h"
#include "View/Battle/BuffEffect4Node.h"
#include "View/Battle/BuffEffect5Node.h"
#include "View/Battle/BuffEffect6Node.h"
#include "View/Battle/BuffEffect7Node.h"
#include "View/Battle/BuffEffect8Node.h"

BuffEffectBaseNode* BuffEffectFactory::getBuffEffect(int res)
{
    switch (res) {
        case 1:
            return BuffEffect1Node::createWithResId(res);
        case 2:
            return BuffEffect2Node::createWithResId(res);
        case 3:
            return BuffEffect3Node::createWithResId(res);
        case 4:
            return BuffEffect4Node::createWithResId(res);
        case 5:
            return BuffEffect5Node::createWithResId(res);
        case 6:
            return BuffEffect6Node::createWithResId(res);
        case 7:
            return BuffEffect7Node::createWithResId(res);
        case 8:
            return BuffEffect8Node::createWithResId(res);
        default:
            return nullptr;
    }
}
