#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

/// One node of a property list as a plain C++ tree: a scalar (its text), an
/// array or a dictionary. Every scalar is kept as text: <string>,
/// <integer>, <real> and <date> as written, <true/> and <false/> as "1" and
/// "0", <data> as its base64-decoded bytes. Built and used on any thread:
/// it touches no engine object and no autorelease pool (the patch worker
/// reads with it). Plain value.
class PlistValue {
public:
    enum class Kind { Scalar, Array, Dict };

    PlistValue() = default;
    static PlistValue scalar(std::string text);
    static PlistValue array();
    static PlistValue dict();

    Kind kind() const { return kind_; }
    bool isScalar() const { return kind_ == Kind::Scalar; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isDict() const { return kind_ == Kind::Dict; }

    /// Text of a scalar (empty for containers).
    const std::string& text() const { return text_; }
    /// Elements of an array.
    const std::vector<PlistValue>& items() const { return items_; }
    /// Entries of a dictionary in file order; a repeated key keeps its
    /// first place and its last value.
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return entries_; }
    /// The value of `key` in a dictionary, or null.
    const PlistValue* find(std::string_view key) const;

    void push(PlistValue value) { items_.push_back(std::move(value)); }
    void set(std::string key, PlistValue value);

    /// Parses XML property-list bytes. Malformed input gives nullopt and,
    /// when `error` is given, says why.
    static std::optional<PlistValue> parse(std::string_view bytes, std::string* error = nullptr);
    /// Reads the file `name` resolves to through the search paths; a missing
    /// or malformed file gives nullopt and one log line.
    static std::optional<PlistValue> readFile(const std::string& name);

    /// Deepest nesting of arrays and dictionaries accepted.
    static constexpr int kMaxDepth = 256;

private:
    friend struct PlistValueBuilder;
    Kind kind_ = Kind::Scalar;
    std::string text_;
    std::vector<PlistValue> items_;
    std::vector<std::pair<std::string, PlistValue>> entries_;
};

}  // namespace eng
