/*
 * Reads and writes JSON object files and moves unusable ones out of the way. The load template in
 * the header calls readBytes, then parseObject, then the store's own check, and a failure at any
 * of these goes to keepAside. Whether that rename works decides between Corrupt, where the path is
 * free for a new file, and KeptInPlace, where the caller must not write.
 */
#include "engine/storage/JsonFile.h"

#include <json/reader.h>
#include <json/writer.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"

namespace eng::jsonfile {

bool parseObject(const std::string& bytes, Json::Value& out, std::string& error)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Matches useSpecialFloats in write(), so NaN and infinities can be read back.
    builder["allowSpecialFloats"] = true;
    builder["rejectDupKeys"] = true;
    // Text after the object is an error, so {"a":1} x is rejected as a whole.
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &out, &errors)) {
        // The reader's report can span several lines; the first one keeps the log entry to one
        // line.
        error = "not JSON: " + errors.substr(0, errors.find('\n'));
        return false;
    }
    if (!out.isObject()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}

std::string write(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    builder["useSpecialFloats"] = true;
    // Seventeen significant digits are enough for a double to read back unchanged.
    builder["precision"] = 17;
    return Json::writeString(builder, value);
}

bool save(const std::string& path, const Json::Value& value)
{
    return fs::writeFileAtomic(path, write(value), 0600);
}

std::string keepAside(const std::string& path, const char* what, const std::string& why)
{
    // Any kind of thing at a name counts as taken: a folder set aside
    // earlier must not be renamed over.
    auto taken = [](const std::string& name) {
        // lstat does not follow links, so even a link that leads nowhere counts as taken.
        struct stat st {};
        return ::lstat(name.c_str(), &st) == 0;
    };
    std::string aside = path + ".corrupt";
    // Tries .corrupt, then .corrupt-1 up to .corrupt-999. The loop can stop with the last name
    // taken, hence the second test below.
    for (int n = 1; taken(aside) && n < 1000; ++n) aside = path + ".corrupt-" + std::to_string(n);
    if (taken(aside)) {
        log("%s: %s is corrupt (%s) and cannot be kept aside: no free name; starting empty, leaving it in place", what,
            path.c_str(), why.c_str());
        return {};
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        log("%s: %s is corrupt (%s) and cannot be kept aside: %s; starting empty, leaving it in place", what,
            path.c_str(), why.c_str(), std::strerror(errno));
        return {};
    }
    log("%s: %s is corrupt (%s); kept as %s; starting empty", what, path.c_str(), why.c_str(), aside.c_str());
    return aside;
}

LoadOutcome readBytes(const std::string& path, const char* what, std::string& bytes)
{
    // Only "nothing there" is missing. Whatever else cannot be read may
    // still be the user's data: it is kept, never written over.
    struct stat st {};
    std::string why;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return LoadOutcome::Missing;
        why = std::string("cannot be examined: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        // Tested before reading, so no attempt is made to open a folder or a device.
        why = "not a regular file";
    } else if (std::optional<std::string> read = fs::readFile(path)) {
        bytes = std::move(*read);
        return LoadOutcome::Loaded;
    } else {
        why = "cannot be read";
    }
    return keepAside(path, what, why).empty() ? LoadOutcome::KeptInPlace : LoadOutcome::Corrupt;
}

}  // namespace eng::jsonfile
