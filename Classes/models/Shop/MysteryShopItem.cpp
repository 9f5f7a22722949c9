/*
 * Reads one goods row in wire order; the && chain stops at the first failed field, when earlier
 * fields may already hold new values.
 */
#include "models/Shop/MysteryShopItem.h"

#include "util/RecordFields.h"

bool MysteryShopItem::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::i32(*body, id_) && RecordFields::text(*body, name_) && RecordFields::text(*body, desc_) &&
           RecordFields::i32(*body, price_) && RecordFields::byte(*body, coin_) && RecordFields::i32(*body, score_) &&
           RecordFields::text(*body, picRes_) && RecordFields::byte(*body, type_) && RecordFields::i32(*body, cnt_);
}
