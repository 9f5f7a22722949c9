/*
 * Writes stamped event lines to one stream, with line() as the only way out, so printable() is
 * applied to whatever is printed. request() and answer() differ only in the direction they hand to
 * body(). line() hides no secrets itself: body() leaves that to Redactor for hex, and flushLog()
 * replaces them in log text before printing.
 */
#include "Trace.h"

#include "Redactor.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/storage/SecretStore.h"

namespace tkclient {

Trace::Trace(std::FILE* out, bool hex) : out_(out), hex_(hex), originMicros_(eng::Clock::shared().nowMicros()) {}

std::string Trace::printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Bytes 0x80 to 0xC1 and above 0xF4 cannot start a character, so they get length 0, which
        // marks them for escaping.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xF4 ? eng::text::utf8SequenceLength(lead) : 0;
        for (std::size_t k = 1; length > 1 && k < length; ++k) {
            // A sequence cut off by the end of the text or by a wrong byte also falls to 0: in C3
            // 28 the second byte is no continuation, so C3 is escaped.
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 0;
        }
        // Control characters would break the one-line-per-event rule.
        if (length == 0 || (length == 1 && (lead < 0x20 || lead == 0x7F))) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", lead);
            out += escaped;
            // Steps over one byte only, so the 28 after that C3 is judged afresh and kept as "(".
            ++i;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}

void Trace::line(const char* kind, const std::string& text)
{
    const double seconds = static_cast<double>(eng::Clock::shared().nowMicros() - originMicros_) / 1e6;
    std::fprintf(out_, "[%9.3f] %-6s %s\n", seconds, kind, printable(text).c_str());
    std::fflush(out_);
}

void Trace::request(short cmd, const std::string& bytes)
{
    body("send", cmd, true, bytes);
}

void Trace::answer(short cmd, const std::string& bytes)
{
    body("recv", cmd, false, bytes);
}

void Trace::body(const char* kind, short cmd, bool request, const std::string& bytes)
{
    std::string text = std::to_string(cmd) + " (" + std::to_string(bytes.size()) + " bytes)";
    if (hex_ && !bytes.empty()) text += " " + Redactor(secretValues()).hex(cmd, request, bytes);
    line(kind, text);
}

void Trace::queueLog(const eng::LogLine& logLine)
{
    std::string text = logLine.tagged ? "[" + logLine.tag + "] " + logLine.message : logLine.message;
    std::lock_guard<std::mutex> lock(logMutex_);
    queuedLog_.push_back(std::move(text));
}

void Trace::flushLog()
{
    std::vector<std::string> lines;
    {
        // Swapping under the lock keeps it short: other threads can queue while this one prints,
        // and their lines wait for the next flush.
        std::lock_guard<std::mutex> lock(logMutex_);
        lines.swap(queuedLog_);
    }
    if (lines.empty()) return;
    const std::vector<std::string> secrets = secretValues();
    for (std::string& text : lines) {
        for (const std::string& secret : secrets) {
            // An empty secret matches everywhere and would insert the marker without end;
            // searching on behind the marker likewise keeps a secret such as "hid" from matching
            // inside it.
            if (secret.empty()) continue;
            static const std::string kHidden = "<hidden>";
            for (std::size_t at = text.find(secret); at != std::string::npos;
                 at = text.find(secret, at + kHidden.size())) {
                text.replace(at, secret.size(), kHidden);
            }
        }
        line("log", text);
    }
}

std::vector<std::string> Trace::secretValues()
{
    eng::SecretStore& store = eng::SecretStore::shared();
    std::vector<std::string> values;
    for (const std::string& name : store.names()) {
        if (std::optional<std::string> value = store.get(name)) values.push_back(std::move(*value));
    }
    return values;
}

}  // namespace tkclient
