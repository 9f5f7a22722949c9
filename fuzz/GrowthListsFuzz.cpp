// The growth lists on arbitrary bodies: the skill-book list (answer 130,
// read as its handler reads it), the equipment list (140) and the fragment
// list (152) through the equipment model's handlers, each read twice so
// that the second pass replaces what the first stored. Checks: no crash;
// no more records are kept than whole records fit in the bytes; each
// equipment answer posts exactly its one notification.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PostTally.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Evolve/SkillBook.h"
#include "models/ModelPosts.h"
#include "models/PropModel.h"
#include "net/Command.h"
#include "util/ReadList.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

// The smallest whole records: empty strings, the integers and bytes.
constexpr std::size_t kMinBookBytes = 2 + 4 + 2 + 2 + 4;
constexpr std::size_t kMinEquipBytes = 2 + 4 * 4 + 1;
constexpr std::size_t kMinSplitBytes = 2 + 4 + 2 + 2 + 4 + 4;

void skillBooks(const std::string& bytes)
{
    eng::Ref<eng::List> books = eng::List::create();
    for (int pass = 0; pass < 2; ++pass) {
        books->clear();
        eng::Ref<eng::Text> body = eng::Text::create(bytes);
        (void)readRecordList<SkillBook>(*body, "skill books", *books);
        check(books->size() <= bytes.size() / kMinBookBytes);
    }
}

void equipment(const std::string& bytes, short command, int type)
{
    PropModel* model = PropModel::sharedPropModel();
    // The star-up entry's equipment answer sends a request instead of
    // posting; the fuzzer has no connection, so it reads for the others.
    model->setType(command == kCmdEquipList ? type % 2 : type % 3);
    eng::Ref<PostTally> tally = PostTally::create({kPostEquipList, kPostEquipSplitList});
    for (int pass = 0; pass < 2; ++pass) {
        eng::Notifications::shared().post(commandName(command), eng::Text::create(bytes));
    }
    check(tally->count(kPostEquipList) + tally->count(kPostEquipSplitList) == 2);
    check(model->getMyEquipList()->size() <= bytes.size() / kMinEquipBytes);
    check(model->getMyEquipSplitList()->size() <= bytes.size() / kMinSplitBytes);
    const bool starUp = model->getType() == PropModel::kTypeStarUp;
    check(tally->count(command == kCmdEquipList || starUp ? kPostEquipList : kPostEquipSplitList) == 2);
    PropModel::purgePropModel();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    // The first byte picks the answer, the second the equipment entry.
    const int answer = data[0] % 3;
    const int type = data[1];
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    if (answer == 0) {
        skillBooks(bytes);
    } else {
        equipment(bytes, answer == 1 ? kCmdEquipList : kCmdEquipSplitList, type);
    }
    eng::AutoreleasePool::shared().drain();
    return 0;
}
