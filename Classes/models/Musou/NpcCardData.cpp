#include "models/Musou/NpcCardData.h"

#include "engine/core/TextUtil.h"

bool NpcCardData::initWithString(const std::string& text)
{
    // Every part before a comma fills the next of card id, level and attack
    // (parts from the fourth on are skipped); what follows the last comma is
    // the HP, so "2001,30" is card 2001 with 30 HP.
    std::string rest = text;
    int field = 0;
    for (std::size_t comma = rest.find(','); comma != std::string::npos; comma = rest.find(',')) {
        int value = eng::text::toInt(std::string_view(rest).substr(0, comma));
        if (field == 0) {
            cardId_ = value;
        } else if (field == 1) {
            level_ = value;
        } else if (field == 2) {
            atk_ = value;
        }
        ++field;
        rest.erase(0, comma + 1);
    }
    if (!rest.empty()) {
        hp_ = eng::text::toInt(rest);
    }
    return true;
}
