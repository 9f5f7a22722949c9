/*
 * Turns one configuration row into a card record, reading the columns by name. init() only makes
 * an empty skill list. initWithDict() leaves that list and the evolve status alone, since neither
 * is a column.
 */
#include "models/CardData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool CardData::init()
{
    // Has to exist before the card-skill rows load: their loader pushes into it without a null
    // check.
    cardSkillList_ = eng::List::create();
    return true;
}

bool CardData::initWithDict(eng::Map* row)
{
    cardId_ = ConfigRow::intAt(row, "card_id");
    name_ = ConfigRow::textAt(row, "name");
    name1_ = ConfigRow::textAt(row, "name1");
    desc_ = ConfigRow::textAt(row, "desc");
    star_ = ConfigRow::intAt(row, "star");
    face_ = ConfigRow::intAt(row, "face");
    suit_ = ConfigRow::intAt(row, "suit");
    attack_ = ConfigRow::intAt(row, "attack");
    hp_ = ConfigRow::intAt(row, "hp");
    exp_ = ConfigRow::intAt(row, "exp");
    price_ = ConfigRow::intAt(row, "price");
    evolveCard_ = ConfigRow::intAt(row, "evolve_card");
    maxLevel_ = ConfigRow::intAt(row, "max_level");
    cdTurn_ = ConfigRow::intAt(row, "cd_turn");
    talkA_ = ConfigRow::textAt(row, "talk_a");
    talkB_ = ConfigRow::textAt(row, "talk_b");
    cardRes_ = ConfigRow::intAt(row, "card_res");
    cardOrder_ = ConfigRow::intAt(row, "card_order");
    return true;
}
