// The tower model's readers on arbitrary bodies: the tower list, the pass
// push, the positions body and the DLD list answer. The first byte picks the
// reader; the rest is its body, read twice so that the second pass replaces
// what the first kept. Checks: no crash; no list or dictionary holds more
// entries than whole records fit in the bytes; a cut positions body reports
// itself; the DLD answer posts its notification once per answer whose
// refresh time is whole.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PostTally.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/ModelPosts.h"
#include "models/MusouModel.h"
#include "net/Command.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

enum Reader : int { kTowerList, kPassPush, kPositions, kDldList, kReaders };

/// The smallest whole records: a tower (an integer, an empty string), a
/// holder (two empty strings, two integers, a byte, an empty card list, six
/// integers), a DLD entry (three empty strings, six integers).
constexpr std::size_t kMinTowerBytes = 4 + 2;
constexpr std::size_t kMinHolderBytes = 2 + 2 + 4 + 4 + 1 + 2 + 6 * 4;
constexpr std::size_t kMinDldBytes = 3 * 2 + 6 * 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int reader = data[0] % kReaders;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    MusouModel* model = MusouModel::sharedMusouModel();
    eng::Ref<PostTally> tally = PostTally::create({kPostDldList, kPostTowerOccupied});
    for (int pass = 0; pass < 2; ++pass) {
        eng::Ref<eng::Text> body = eng::Text::create(bytes);
        switch (reader) {
            case kTowerList:
                model->processTowerList(body.get());
                break;
            case kPassPush:
                eng::Notifications::shared().post(commandName(kCmdTowerPassed), body.get());
                break;
            case kPositions: {
                const bool whole = model->processMusouPlayer(body.get());
                check(!whole || bytes.size() - body->size() >= 2 + 4);
                break;
            }
            default:
                eng::Notifications::shared().post(commandName(kCmdDldList), body.get());
        }
    }
    check(model->getTowerInfoList()->size() <= bytes.size() / kMinTowerBytes);
    check(model->getTowerInfoDict()->size() <= model->getTowerInfoList()->size());
    check(model->getMusouPlayerDict()->size() <= bytes.size() / kMinHolderBytes);
    check(model->getDldList()->size() <= bytes.size() / kMinDldBytes);
    // A DLD answer cut before its refresh time posts nothing; any other posts once.
    const bool dldPosts = reader == kDldList && bytes.size() >= 4;
    check(tally->count(kPostDldList) == (dldPosts ? 2 : 0));
    check(tally->count(kPostTowerOccupied) == 0);
    tally = nullptr;
    MusouModel::purgeMusouModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
