/*
 * Parses a card's FM record from the front of a message body and answers bounded queries about it.
 * Parsing runs strictly in wire order: the count, the option prices, then three parallel lists
 * that fill one field each of the same attribute array. Each step starts where the previous one
 * stopped, so a failed step ends the parse.
 */
#include "models/Refine/RefineFmInfo.h"

#include "engine/core/Log.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

namespace {

constexpr int kKindFirstOption = 1;
constexpr int kKindSecondOption = 2;

/// Reads one list of i32 into field `field` of the attributes, in order.
bool readValues(eng::Text& body, const char* what,
                std::array<RefineFmInfo::Attribute, RefineFmInfo::kAttributeCount>& into,
                int RefineFmInfo::Attribute::*field)
{
    std::size_t next = 0;
    return readList(body, what, [&](eng::Text& b) {
        int value = 0;
        if (!ParseUtil::readInt(b, value)) return false;
        // Surplus entries are still read, so the next list starts at the right place: of 11
        // entries, indexes 9 and 10 are discarded.
        if (next < into.size()) into[next].*field = value;
        ++next;
        return true;
    });
}

}  // namespace

bool RefineFmInfo::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    if (!RecordFields::i32(*body, fmTime_)) {
        eng::log("RefineFmInfo: body ends before the FM count");
        body->consume(body->size());
        return false;
    }
    // Set before the lists are read, so it stays true when a later list is cut.
    hasFmTime_ = true;
    const bool options = readList(*body, "RefineFmInfo options", [this](eng::Text& b) {
        int kind = 0;
        int a = 0;
        int bValue = 0;
        int c = 0;
        // All four fields are read before any price is stored, so a cut entry changes nothing.
        if (!RecordFields::byte(b, kind) || !RecordFields::i32(b, a) || !RecordFields::i32(b, bValue) ||
            !RecordFields::i32(b, c))
            return false;
        if (kind == kKindFirstOption) {
            // With A=10, B=20, C=3, kind 1 stores (3, 10), while kind 2 would store (3, 20).
            prices_[0] = Prices{c, a};
        } else if (kind == kKindSecondOption) {
            prices_[1] = Prices{c, bValue};
        } else {
            prices_[2] = Prices{c, bValue};
        }
        return true;
    });
    return options && readValues(*body, "RefineFmInfo values", attributes_, &Attribute::value) &&
           readValues(*body, "RefineFmInfo changes", attributes_, &Attribute::change) &&
           readValues(*body, "RefineFmInfo caps", attributes_, &Attribute::cap);
}

RefineFmInfo::Prices RefineFmInfo::pricesOf(int option) const
{
    // Options count from 1, the array from 0: option 3 reads index 2, and 0 or 4 gives zeros.
    return option >= 1 && option <= kOptionCount ? prices_[static_cast<std::size_t>(option - 1)] : Prices{};
}

RefineFmInfo::Attribute RefineFmInfo::attribute(int index) const
{
    return index >= 0 && index < kAttributeCount ? attributes_[static_cast<std::size_t>(index)] : Attribute{};
}

bool RefineFmInfo::hasChange() const
{
    for (const Attribute& attribute : attributes_) {
        if (attribute.change != 0) return true;
    }
    return false;
}
