/*
 * Fills one recipe from a config row by column name and returns true even if columns are missing.
 */
#include "models/Card/DeifyData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool DeifyData::initWithDict(eng::Map* row)
{
    deifyCardId_ = ConfigRow::intAt(row, "card_id");
    deifyCardName_ = ConfigRow::textAt(row, "name");
    // Each needed card takes two columns with the same number: need_card_1 goes with phase_1, and
    // so on up to 5.
    needCardOneId_ = ConfigRow::intAt(row, "need_card_1");
    needCardOnePhase_ = ConfigRow::intAt(row, "phase_1");
    needCardTwoId_ = ConfigRow::intAt(row, "need_card_2");
    needCardTwoPhase_ = ConfigRow::intAt(row, "phase_2");
    needCardThreeId_ = ConfigRow::intAt(row, "need_card_3");
    needCardThreePhase_ = ConfigRow::intAt(row, "phase_3");
    needCardFourId_ = ConfigRow::intAt(row, "need_card_4");
    needCardFourPhase_ = ConfigRow::intAt(row, "phase_4");
    needCardFiveId_ = ConfigRow::intAt(row, "need_card_5");
    needCardFivePhase_ = ConfigRow::intAt(row, "phase_5");
    return true;
}
