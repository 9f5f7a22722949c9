/*
 * Presents a zip archive, read from disk or from a byte string, as a cursor over its entries, with
 * minizip doing the parsing. Callers open an archive, step with first() and next(), inspect
 * entryInfo(), then run openEntry(), repeated read() and closeEntry(). All progress sits in State,
 * which exists exactly while an archive is open, so a null state_ doubles as the "nothing open"
 * test. Failures pass through error_, which a later success does not necessarily clear, so its
 * text counts only right after a failed call.
 */
#include "engine/files/ZipReader.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace eng {

namespace {

// An archive in memory behind minizip's file interface.
struct MemoryFile {
    std::string bytes;
    // Stays within 0..bytes.size(), because memSeek refuses anything beyond and memRead advances
    // only by what it copied.
    std::uint64_t pos = 0;
};

// Hands the opaque pointer back as the stream, so the other callbacks receive the MemoryFile
// itself. The name passed to unzOpen2_64 is ignored.
voidpf ZCALLBACK memOpen(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong ZCALLBACK memRead(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* f = static_cast<MemoryFile*>(stream);
    if (f->pos >= f->bytes.size()) return 0;
    // Takes the minimum in 64 bits before narrowing; the result cannot exceed `size`, so it fits
    // uLong. At position 90 of 100 bytes, a request for 64 copies 10.
    uLong n = static_cast<uLong>(std::min<std::uint64_t>(size, f->bytes.size() - f->pos));
    std::memcpy(buf, f->bytes.data() + f->pos, n);
    f->pos += n;
    return n;
}

uLong ZCALLBACK memWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK memTell(voidpf, voidpf stream)
{
    return static_cast<MemoryFile*>(stream)->pos;
}

long ZCALLBACK memSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* f = static_cast<MemoryFile*>(stream);
    std::uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = f->pos;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = f->bytes.size();
            break;
        default:
            return -1;
    }
    // Compares by subtraction so that base + offset cannot wrap. With 100 bytes and base 90,
    // offset 10 lands on the end and is allowed, while 11 gives 90 > 89 and fails. From SEEK_END
    // only offset 0 succeeds.
    if (offset > f->bytes.size() || base > f->bytes.size() - offset) return -1;
    f->pos = base + offset;
    return 0;
}

// Releases nothing: State owns the MemoryFile and frees it after unzClose.
int ZCALLBACK memClose(voidpf, voidpf)
{
    return 0;
}
int ZCALLBACK memError(voidpf, voidpf)
{
    return 0;
}

}  // namespace

struct ZipReader::State {
    unzFile file = nullptr;
    std::unique_ptr<MemoryFile> memory;
    std::uint64_t entries = 0;
    bool entryOpen = false;
    // Taken from entryInfo() when the entry is opened; read() and closeEntry() measure `delivered`
    // against it.
    std::uint64_t expected = 0;  // uncompressed size of the open entry
    std::uint64_t delivered = 0;
    bool readFailed = false;
    // Set once a read returns 0; without it closeEntry() skips the size and checksum verdict.
    bool reachedEnd = false;
};

// Defined here, like the destructor, because unique_ptr needs the complete State type to destroy
// it.
ZipReader::ZipReader() = default;

ZipReader::~ZipReader()
{
    close();
}

bool ZipReader::fail(std::string why)
{
    error_ = std::move(why);
    return false;
}

bool ZipReader::open(const std::string& path)
{
    close();
    unzFile file = unzOpen64(path.c_str());
    if (file == nullptr) return fail("not a readable zip archive: " + path);
    // State takes the handle before the directory is queried, so close() can release it on the
    // failure path.
    state_ = std::make_unique<State>();
    state_->file = file;
    unz_global_info64 info{};
    if (unzGetGlobalInfo64(file, &info) != UNZ_OK) {
        close();
        return fail("cannot read the central directory of " + path);
    }
    state_->entries = info.number_entry;
    error_.clear();
    return true;
}

bool ZipReader::openBytes(std::string bytes)
{
    close();
    auto memory = std::make_unique<MemoryFile>();
    memory->bytes = std::move(bytes);
    zlib_filefunc64_def functions{};
    functions.zopen64_file = memOpen;
    functions.zread_file = memRead;
    functions.zwrite_file = memWrite;
    functions.ztell64_file = memTell;
    functions.zseek64_file = memSeek;
    functions.zclose_file = memClose;
    functions.zerror_file = memError;
    // The pointer stays valid when `memory` moves into State below, since the move transfers
    // ownership without relocating the object.
    functions.opaque = memory.get();
    unzFile file = unzOpen2_64("(memory)", &functions);
    if (file == nullptr) return fail("not a readable zip archive");
    state_ = std::make_unique<State>();
    state_->file = file;
    state_->memory = std::move(memory);
    unz_global_info64 info{};
    if (unzGetGlobalInfo64(file, &info) != UNZ_OK) {
        close();
        return fail("cannot read the central directory");
    }
    state_->entries = info.number_entry;
    error_.clear();
    return true;
}

bool ZipReader::isOpen() const
{
    return state_ != nullptr;
}

void ZipReader::close()
{
    if (!state_) return;
    if (state_->entryOpen) unzCloseCurrentFile(state_->file);
    // minizip may still call the memory callbacks here, so the handle must be closed before
    // reset() frees the bytes.
    unzClose(state_->file);
    state_.reset();
}

std::uint64_t ZipReader::entryCount() const
{
    return state_ ? state_->entries : 0;
}

// Turns a minizip return code into a ZipStep. Reaching the end is no failure and leaves error_ as
// it was.
ZipStep ZipReader::step(int rc, const char* what)
{
    if (rc == UNZ_OK) return ZipStep::Entry;
    if (rc == UNZ_END_OF_LIST_OF_FILE) return ZipStep::End;
    error_ = std::string("cannot move to the ") + what + " entry (error " + std::to_string(rc) + ")";
    return ZipStep::Error;
}

ZipStep ZipReader::first()
{
    if (!state_) {
        fail("no archive is open");
        return ZipStep::Error;
    }
    // The verdict on the abandoned entry is dropped; a caller who needs the checksum result must
    // call closeEntry() before moving on.
    if (state_->entryOpen) (void)closeEntry();
    // An empty archive has no header to move to, so it is answered as End without asking minizip.
    if (state_->entries == 0) return ZipStep::End;
    return step(unzGoToFirstFile(state_->file), "first");
}

ZipStep ZipReader::next()
{
    if (!state_) {
        fail("no archive is open");
        return ZipStep::Error;
    }
    if (state_->entryOpen) (void)closeEntry();
    return step(unzGoToNextFile(state_->file), "next");
}

std::optional<ZipEntryInfo> ZipReader::entryInfo()
{
    if (!state_) {
        fail("no archive is open");
        return std::nullopt;
    }
    unz_file_info64 info{};
    // One byte more than the longest accepted name leaves room for the terminator of a 512-byte
    // name.
    char name[kMaxNameBytes + 1] = {};
    if (unzGetCurrentFileInfo64(state_->file, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
        fail("cannot read the entry's header");
        return std::nullopt;
    }
    // Must precede strlen: a 513-byte name fills the buffer and leaves no terminator.
    if (info.size_filename > kMaxNameBytes) {
        fail("entry name longer than " + std::to_string(kMaxNameBytes) + " bytes");
        return std::nullopt;
    }
    // A name stored as "a", NUL, "b" has recorded length 3 but strlen 1. Refusing it keeps
    // C-string users and std::string users from seeing different names.
    if (std::strlen(name) != info.size_filename) {
        fail("entry name holds a NUL byte");
        return std::nullopt;
    }
    ZipEntryInfo out;
    out.name.assign(name, info.size_filename);
    out.compressedSize = info.compressed_size;
    out.uncompressedSize = info.uncompressed_size;
    out.method = static_cast<int>(info.compression_method);
    out.encrypted = (info.flag & 1U) != 0;
    return out;
}

bool ZipReader::openEntry()
{
    if (!state_) return fail("no archive is open");
    if (state_->entryOpen) (void)closeEntry();
    std::optional<ZipEntryInfo> info = entryInfo();
    if (!info) return false;
    if (info->encrypted) return fail("entry " + info->name + " is encrypted");
    if (info->method != 0 && info->method != Z_DEFLATED) {
        return fail("entry " + info->name + " uses compression method " + std::to_string(info->method));
    }
    int rc = unzOpenCurrentFile(state_->file);
    if (rc != UNZ_OK) return fail("cannot open entry " + info->name + " (error " + std::to_string(rc) + ")");
    // The entry counts as open only from here, so the refusals above leave nothing for
    // closeEntry() to undo.
    state_->entryOpen = true;
    state_->expected = info->uncompressedSize;
    state_->delivered = 0;
    state_->readFailed = false;
    state_->reachedEnd = false;
    return true;
}

long ZipReader::read(void* buffer, std::size_t size)
{
    if (!state_ || !state_->entryOpen) {
        fail("no entry is open");
        return -1;
    }
    // unzReadCurrentFile takes an unsigned length and returns an int; capping at 1 GiB keeps both
    // in range. Larger requests simply return fewer bytes.
    unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30));
    int n = unzReadCurrentFile(state_->file, buffer, chunk);
    if (n < 0) {
        state_->readFailed = true;
        fail("corrupt entry data (error " + std::to_string(n) + ")");
        return -1;
    }
    if (n == 0) state_->reachedEnd = true;
    state_->delivered += static_cast<std::uint64_t>(n);
    // With a recorded size of 1000, a running total of 1001 fails the entry, even though the
    // excess has already reached the caller's buffer.
    if (state_->delivered > state_->expected) {
        state_->readFailed = true;
        fail("entry data longer than its recorded size");
        return -1;
    }
    return n;
}

bool ZipReader::closeEntry()
{
    if (!state_ || !state_->entryOpen) return fail("no entry is open");
    // Cleared before any verdict, so a failed close still leaves the reader ready for another
    // entry.
    state_->entryOpen = false;
    int rc = unzCloseCurrentFile(state_->file);
    // Keeps the reason read() recorded instead of replacing it with a follow-on error.
    if (state_->readFailed) return false;
    // Stopping early is the caller's choice; nothing can be verified then.
    if (!state_->reachedEnd) return true;
    // minizip checks the CRC only when the recorded size was reached, so a
    // short stream must be caught here.
    if (state_->delivered != state_->expected) {
        return fail("entry data ends after " + std::to_string(state_->delivered) + " of " +
                    std::to_string(state_->expected) + " bytes");
    }
    if (rc == UNZ_CRCERROR) return fail("entry checksum mismatch");
    if (rc != UNZ_OK) return fail("cannot close the entry (error " + std::to_string(rc) + ")");
    return true;
}

}  // namespace eng
