#pragma once
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "util/ParseUtil.h"

namespace readlist_detail {
/// How many readList calls are running (lists inside records); only the
/// outermost one logs a cut, so one cut body gives one log line.
inline int& depth()
{
    static int running = 0;
    return running;
}
}  // namespace readlist_detail

/// Reads a list of records from the front of `body`: an `i16` count, then
/// up to that many records, each by `readOne(body)`, which returns true
/// when its record was read whole (and keeps it as it likes) and false when
/// the body ended inside it (and keeps nothing of it). A count of 0 or below
/// reads no records and is a whole list.
/// Stops at the first record that fails (or that took no bytes, which only
/// a faulty reader does: the count alone never makes records); the records
/// before it stay kept. It then logs one line naming `what`, skips the rest of the
/// body (the fields after a cut cannot be found any more) and returns false.
/// Main thread (the one that reads bodies).
template <typename ReadOne>
[[nodiscard]] bool readList(eng::Text& body, const char* what, ReadOne&& readOne)
{
    short count = 0;
    if (!ParseUtil::readShort(body, count)) {
        if (readlist_detail::depth() == 0) eng::log("%s: body ends before the list's count", what);
        body.consume(body.size());
        return false;
    }
    ++readlist_detail::depth();
    int kept = 0;
    bool whole = true;
    for (; kept < count; ++kept) {
        const std::size_t before = body.readOffset();
        if (!readOne(body) || body.readOffset() == before) {
            whole = false;
            break;
        }
    }
    --readlist_detail::depth();
    if (whole) return true;
    if (readlist_detail::depth() == 0) {
        eng::log("%s: list cut at record %d of %d; that record and the rest are dropped", what, kept + 1,
                 static_cast<int>(count));
    }
    body.consume(body.size());
    return false;
}

/// readList for records kept in arrival order: each a new `Record::create()`
/// filled by its `initWithData(&body)` and appended to `into` when whole.
template <typename Record>
[[nodiscard]] bool readRecordList(eng::Text& body, const char* what, eng::List& into)
{
    return readList(body, what, [&into](eng::Text& b) {
        Record* record = Record::create();
        if (!record->initWithData(&b)) return false;
        into.push(record);
        return true;
    });
}
