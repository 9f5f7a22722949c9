#pragma once
#include <cstdarg>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace eng {

/// Byte string object; may hold NULs (frame bodies travel in it).
/// It carries a read position: payload readers consume from the front by
/// advancing it, and every accessor sees only the unread bytes, so several
/// readers of one body see what earlier ones left. Reference-counted.
class Text : public Object {
public:
    static Text* create(std::string bytes = {}) { return make<Text>(std::move(bytes)); }
    static Text* fromBytes(const void* bytes, std::size_t n);
    /// printf-style formatting.
    static Text* format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    bool init(std::string bytes)
    {
        bytes_ = std::move(bytes);
        head_ = 0;
        return true;
    }

    /// The unread bytes.
    std::string_view view() const { return std::string_view(bytes_).substr(head_); }
    std::string str() const { return std::string(view()); }
    /// NUL-terminated pointer to the unread bytes.
    const char* c_str() const { return bytes_.c_str() + head_; }
    /// The unread bytes (size() of them).
    const char* data() const { return bytes_.data() + head_; }
    std::size_t size() const { return bytes_.size() - head_; }
    bool empty() const { return size() == 0; }

    /// Drops n bytes from the front (clamped to what is left). Inline: the
    /// payload readers call it once per field.
    void consume(std::size_t n) { head_ += (n < size()) ? n : size(); }
    /// Bytes consumed so far.
    std::size_t readOffset() const { return head_; }
    /// Replaces the whole content and resets the read position.
    void assign(std::string bytes) { init(std::move(bytes)); }
    void append(std::string_view more) { bytes_.append(more); }

    int compare(const Text* other) const { return view().compare(other ? other->view() : std::string_view()); }
    bool equals(std::string_view other) const { return view() == other; }
    bool isEqual(const Object* other) const override;
    /// atoi semantics (leading blanks, sign, leading digits, else 0), without
    /// undefined behaviour: values beyond int saturate.
    int toInt() const;
    long long toInt64() const;
    double toDouble() const;
    /// A new Text with the unread bytes.
    Text* clone() const { return create(str()); }

private:
    std::string bytes_;
    std::size_t head_ = 0;
};

/// vsnprintf into a std::string.
std::string vformat(const char* fmt, va_list args);
std::string formatString(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace eng
