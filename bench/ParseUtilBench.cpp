// Parsing a large answer body with the payload readers.
//
// A body of card-like records (str id, 8 × i32, 6 × i16, 8 × u8, str name;
// 104.86 bytes on average, so 10,000 records are exactly 1 MiB) is read field
// by field with the ParseUtil readers, which advance the body's read
// position. Goals: at most 10x a plain memcpy of the same body, and 2 MiB at
// most 2.2x of 1 MiB (linear). The front-erasing form (each read removes its
// bytes from the front of a std::string, quadratic in the body size) is
// measured beside it for reference, on smaller bodies and once on 1 MiB.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "util/LittleEndian.h"
#include "util/ParseUtil.h"

namespace {

/// What a record's initWithData fills: u8 fields become flags or small
/// numbers, as the game's records keep them.
struct CardRecord {
    std::string id;
    int stats[8] = {};
    short levels[6] = {};
    bool flags[4] = {};
    int kinds[4] = {};
    std::string name;
};

/// `records` records; names of 13 bytes for the first 0.8576 × records of
/// them and 12 for the rest, so that 10,000 records make 1,048,576 bytes.
std::string makeBody(int records)
{
    const int longNames = static_cast<int>(static_cast<long long>(records) * 8576 / 10000);
    std::string body;
    for (int r = 0; r < records; ++r) {
        std::string id = "card-" + std::to_string(1000000 + r);
        id.resize(36, 'x');
        ParseUtil::writeString(body, id);
        for (int i = 0; i < 8; ++i) ParseUtil::writeInt(body, r * 31 + i);
        for (int i = 0; i < 6; ++i) ParseUtil::writeShort(body, static_cast<short>(r + i));
        for (int i = 0; i < 8; ++i) ParseUtil::writeByte(body, r + i);
        ParseUtil::writeString(body, std::string(r < longNames ? 13 : 12, static_cast<char>('a' + r % 26)));
    }
    return body;
}

long long sum(const CardRecord& c)
{
    return c.stats[0] + c.stats[7] + c.levels[5] + c.flags[3] + c.kinds[3] +
           static_cast<long long>(c.id.size() + c.name.size());
}

bool readRecord(eng::Text& body, CardRecord& c)
{
    bool ok = ParseUtil::readString(body, c.id);
    for (int& v : c.stats) ok = ParseUtil::readInt(body, v) && ok;
    for (short& v : c.levels) ok = ParseUtil::readShort(body, v) && ok;
    for (bool& flag : c.flags) {
        unsigned char u8 = 0;
        ok = ParseUtil::readByte(body, u8) && ok;
        flag = u8 != 0;
    }
    for (int& kind : c.kinds) {
        unsigned char u8 = 0;
        ok = ParseUtil::readByte(body, u8) && ok;
        kind = u8;
    }
    return ParseUtil::readString(body, c.name) && ok;
}

// The front-erasing readers, for reference only.
namespace erasing {
bool readString(std::string& body, std::string& out)
{
    if (body.size() < 2) return false;
    int length = LittleEndian::loadI16(body.data());
    if (length < 0 || body.size() < 2 + static_cast<std::size_t>(length)) return false;
    out.assign(body, 2, static_cast<std::size_t>(length));
    body.erase(0, 2 + static_cast<std::size_t>(length));
    return true;
}
bool readInt(std::string& body, int& out)
{
    if (body.size() < 4) return false;
    out = LittleEndian::loadI32(body.data());
    body.erase(0, 4);
    return true;
}
bool readShort(std::string& body, short& out)
{
    if (body.size() < 2) return false;
    out = LittleEndian::loadI16(body.data());
    body.erase(0, 2);
    return true;
}
bool readByte(std::string& body, unsigned char& out)
{
    if (body.empty()) return false;
    out = static_cast<unsigned char>(body[0]);
    body.erase(0, 1);
    return true;
}
bool readRecord(std::string& body, CardRecord& c)
{
    bool ok = readString(body, c.id);
    for (int& v : c.stats) ok = readInt(body, v) && ok;
    for (short& v : c.levels) ok = readShort(body, v) && ok;
    for (bool& flag : c.flags) {
        unsigned char u8 = 0;
        ok = readByte(body, u8) && ok;
        flag = u8 != 0;
    }
    for (int& kind : c.kinds) {
        unsigned char u8 = 0;
        ok = readByte(body, u8) && ok;
        kind = u8;
    }
    return readString(body, c.name) && ok;
}
}  // namespace erasing

void BM_Memcpy(benchmark::State& state)
{
    const std::string body = makeBody(static_cast<int>(state.range(0)));
    std::vector<char> copy(body.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), body.data(), body.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(body.size()));
    state.counters["bytes"] = static_cast<double>(body.size());
}

void BM_ParseReadPosition(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const std::string body = makeBody(records);
    eng::Ref<eng::Text> text = eng::Text::create();
    CardRecord card;
    for (auto _ : state) {
        state.PauseTiming();
        text->assign(body);
        state.ResumeTiming();
        long long check = 0;
        for (int r = 0; r < records; ++r) {
            readRecord(*text, card);
            check += sum(card);
        }
        benchmark::DoNotOptimize(check);
        if (!text->empty()) state.SkipWithError("body not consumed");
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(body.size()));
    eng::AutoreleasePool::shared().drain();
}

void BM_ParseFrontErasing(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const std::string body = makeBody(records);
    std::string work;
    CardRecord card;
    for (auto _ : state) {
        state.PauseTiming();
        work = body;
        state.ResumeTiming();
        long long check = 0;
        for (int r = 0; r < records; ++r) {
            erasing::readRecord(work, card);
            check += sum(card);
        }
        benchmark::DoNotOptimize(check);
        if (!work.empty()) state.SkipWithError("body not consumed");
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(body.size()));
}

}  // namespace

// 10,000 records are 1 MiB, 20,000 are 2 MiB.
BENCHMARK(BM_Memcpy)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseReadPosition)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseFrontErasing)->Arg(625)->Arg(1250)->Arg(2500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseFrontErasing)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
