/*
 * Turns layout bytes into a list of path-prefixed errors in two stages: a strict jsoncpp parse,
 * then a recursive walk over the parsed tree. One Checker per document does the walk and gathers
 * errors, declared timelines and a node count on the way. Timelines are read before the root node,
 * because keyframes in the tree are tested against their durations. A mistake is recorded and the
 * walk goes on where it can, so one run may report several; reaching the error cap stops the
 * descent. Bytes that fail to parse yield a single JSON error and skip the walk.
 */
#include "engine/layout/LayoutValidator.h"

#include <json/reader.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/layout/KeyframeEasing.h"
#include "engine/layout/NodeKinds.h"

namespace eng {

namespace {

// ASCII letters, digits and underscore, with no digit first: "_Menu2" passes, while "2Menu",
// "A::B" and the empty text fail. The explicit ranges keep the result independent of the locale.
bool isIdentifier(const std::string& s)
{
    if (s.empty()) return false;
    auto head = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto tail = [&](char c) { return head(c) || (c >= '0' && c <= '9'); };
    if (!head(s[0])) return false;
    for (char c : s) {
        if (!tail(c)) return false;
    }
    return true;
}

// State builds up during the walk and is not reset, so an instance serves one document() call.
class Checker {
public:
    std::vector<std::string> errors;

    void document(const Json::Value& doc)
    {
        if (!doc.isObject()) {
            fail("document", "expected an object with \"version\" and \"root\"");
            return;
        }
        // A missing key reads as null through the const operator[], so throughout this class an
        // explicit null counts the same as an absent entry.
        onlyKeys(doc, "document", {"version", "root", "timelines"});
        const Json::Value& version = doc["version"];
        if (!version.isInt() || version.isBool() || version.asInt() != 1) fail("version", "expected 1");
        // Must run before node(): animations() looks up timeline names here, and with an empty map
        // each animated node would be reported.
        timelines(doc["timelines"]);
        const Json::Value& root = doc["root"];
        if (root.isNull()) {
            fail("root", "missing");
            return;
        }
        node(root, "root", 1, true);
    }

private:
    struct Timeline {
        double duration = 0;
    };
    // Accepted timelines by name. One refused for its name or duration is not entered, so nodes
    // that animate it are reported as well.
    std::map<std::string, Timeline> timelines_;
    // Nodes visited so far in the whole tree, not per branch.
    std::size_t nodes_ = 0;

    bool full() const { return errors.size() >= LayoutValidator::kMaxErrors; }

    // Errors past the cap are dropped silently, so callers may report without testing full()
    // first.
    void fail(const std::string& path, const std::string& problem)
    {
        if (!full()) errors.push_back(path + ": " + problem);
    }

    // `object` must be an object or null, since getMemberNames() does not accept other types;
    // callers test that first. Unknown keys do not stop the other checks.
    void onlyKeys(const Json::Value& object, const std::string& path, std::initializer_list<const char*> keys)
    {
        for (const std::string& key : object.getMemberNames()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) fail(path, "unknown key \"" + key + "\"");
        }
    }

    void timelines(const Json::Value& list)
    {
        if (list.isNull()) return;
        if (!list.isArray()) {
            fail("timelines", "expected an array");
            return;
        }
        int autoPlays = 0;
        for (Json::ArrayIndex k = 0; k < list.size(); ++k) {
            const std::string path = "timelines[" + std::to_string(k) + "]";
            const Json::Value& t = list[k];
            if (!t.isObject()) {
                fail(path, "expected an object");
                continue;
            }
            onlyKeys(t, path, {"name", "duration", "autoPlay"});
            const Json::Value& name = t["name"];
            const Json::Value& duration = t["duration"];
            const Json::Value& autoPlay = t["autoPlay"];
            if (!name.isString() || name.asString().empty()) {
                fail(path + ".name", "expected a name");
                continue;
            }
            // -1 stands for "not a number" and falls to the range test below, so a missing or
            // textual duration gives the same error as a negative one. Zero is allowed.
            double d = duration.isNumeric() && !duration.isBool() ? duration.asDouble() : -1;
            if (!std::isfinite(d) || d < 0 || d > 3600) {
                fail(path + ".duration", "expected seconds from 0 to 3600");
                continue;
            }
            if (!autoPlay.isNull() && !autoPlay.isBool()) fail(path + ".autoPlay", "expected true or false");
            if (autoPlay.isBool() && autoPlay.asBool()) ++autoPlays;
            // emplace() leaves an existing entry alone, so after a duplicate name the first
            // duration stays in force for the keyframe checks.
            if (!timelines_.emplace(name.asString(), Timeline{d}).second) {
                fail(path + ".name", "timeline \"" + name.asString() + "\" declared twice");
            }
        }
        if (autoPlays > 1) fail("timelines", "at most one timeline may play automatically");
    }

    // Returns the problem text, or an empty string when the target is acceptable; leaving the
    // target out is acceptable.
    static std::string targetProblem(const Json::Value& target)
    {
        if (target.isNull()) return {};
        if (target.isString() && (target.asString() == "root" || target.asString() == "owner")) return {};
        return "expected \"root\" or \"owner\"";
    }

    // Checks one node, then its children depth-first. The root has depth 1, so a node at depth 64
    // passes and its child is refused. The early returns come where later checks would have
    // nothing to work with: without a known class there are no property rules to apply.
    void node(const Json::Value& n, const std::string& path, int depth, bool isRoot)
    {
        if (full()) return;
        if (depth > LayoutValidator::kMaxDepth) {
            fail(path, "nesting deeper than " + std::to_string(LayoutValidator::kMaxDepth) + " levels");
            return;
        }
        if (++nodes_ > LayoutValidator::kMaxNodes) {
            // Reports only on the first node over the limit. Later siblings still arrive here and
            // raise the counter, but return without repeating the error.
            if (nodes_ == LayoutValidator::kMaxNodes + 1)
                fail(path, "more than " + std::to_string(LayoutValidator::kMaxNodes) + " nodes");
            return;
        }
        if (!n.isObject()) {
            fail(path, "expected a node object");
            return;
        }
        onlyKeys(n, path,
                 {"class", "customClass", "member", "memberTarget", "selector", "selectorTarget", "properties",
                  "custom", "children", "animations"});
        const Json::Value& cls = n["class"];
        if (!cls.isString()) {
            fail(path + ".class", "missing");
            return;
        }
        const NodeKind* kind = NodeKinds::find(cls.asString());
        if (kind == nullptr) {
            fail(path + ".class", "unknown class \"" + cls.asString() + "\"");
            return;
        }
        // Kinds are compared by address. The walk carries on after this error, so the node's other
        // mistakes are reported too.
        if (isRoot && kind == &NodeKinds::subFile()) fail(path + ".class", "a document's root cannot be a SubFile");

        const Json::Value& custom = n["customClass"];
        if (!custom.isNull()) {
            if (!kind->takesCustomClass) {
                fail(path + ".customClass", "only Node and Layer take a custom class");
            } else if (!custom.isString() || !isIdentifier(custom.asString())) {
                fail(path + ".customClass", "expected a class name");
            }
        }

        bindings(n, path, *kind, isRoot);
        properties(n["properties"], path + ".properties", *kind);
        customValues(n["custom"], path + ".custom");
        animations(n["animations"], path + ".animations", *kind);

        const Json::Value& children = n["children"];
        if (children.isNull()) return;
        // Comes before the array test, so even an empty "children" array is refused on such a
        // kind.
        if (!kind->takesChildren) {
            fail(path + ".children", "a " + kind->name + " has no children of its own");
            return;
        }
        if (!children.isArray()) {
            fail(path + ".children", "expected an array");
            return;
        }
        // Testing full() here ends the loop as soon as the cap is hit, instead of visiting each
        // remaining sibling for nothing.
        for (Json::ArrayIndex k = 0; k < children.size() && !full(); ++k) {
            node(children[k], path + ".children[" + std::to_string(k) + "]", depth + 1, false);
        }
    }

    void bindings(const Json::Value& n, const std::string& path, const NodeKind& kind, bool isRoot)
    {
        const Json::Value& member = n["member"];
        if (!member.isNull()) {
            if (isRoot) {
                fail(path + ".member", "a document's root is bound through the SubFile node that loads it");
            } else if (!member.isString() || member.asString().empty()) {
                fail(path + ".member", "expected a member name");
            }
        }
        const Json::Value& memberTarget = n["memberTarget"];
        // A target has meaning only beside the name it qualifies: "memberTarget": "owner" alone is
        // an error, while "member" alone is fine.
        if (!memberTarget.isNull() && member.isNull()) fail(path + ".memberTarget", "given without a member");
        if (std::string p = targetProblem(memberTarget); !p.empty()) fail(path + ".memberTarget", p);

        const Json::Value& selector = n["selector"];
        if (!selector.isNull()) {
            if (!kind.takesSelector) {
                fail(path + ".selector", "a " + kind.name + " has no selector");
            } else if (!selector.isString() || selector.asString().empty()) {
                fail(path + ".selector", "expected a handler name");
            }
        }
        const Json::Value& selectorTarget = n["selectorTarget"];
        if (!selectorTarget.isNull() && selector.isNull()) fail(path + ".selectorTarget", "given without a selector");
        if (std::string p = targetProblem(selectorTarget); !p.empty()) fail(path + ".selectorTarget", p);
    }

    void properties(const Json::Value& props, const std::string& path, const NodeKind& kind)
    {
        // Null is let through instead of returning, because the required-property loop at the end
        // must still run for a node with no "properties" at all.
        if (!props.isNull() && !props.isObject()) {
            fail(path, "expected an object");
            return;
        }
        if (props.isObject()) {
            for (const std::string& key : props.getMemberNames()) {
                const PropertyRule* rule = kind.find(key);
                if (rule == nullptr) {
                    fail(path + "." + key, "a " + kind.name + " has no property \"" + key + "\"");
                    continue;
                }
                std::string error;
                // Only success matters here; the parsed value is thrown away and `error` supplies
                // the message.
                if (!parsePropValue(rule->type, props[key], rule->choices, error)) fail(path + "." + key, error);
            }
        }
        // all() includes the base kinds' rules, so a property required by a base is demanded of
        // the derived kinds too.
        for (const PropertyRule* rule : kind.all()) {
            if (rule->required && (!props.isObject() || !props.isMember(rule->name))) {
                fail(path, "a " + kind.name + " needs \"" + rule->name + "\"");
            }
        }
    }

    void customValues(const Json::Value& custom, const std::string& path)
    {
        if (custom.isNull()) return;
        if (!custom.isObject()) {
            fail(path, "expected an object");
            return;
        }
        for (const std::string& key : custom.getMemberNames()) {
            const Json::Value& v = custom[key];
            // The 1e7 limit applies only to numbers that do not fit an int: 20000000 passes as an
            // integer, while 20000000.5 and 3000000000 are refused.
            bool ok = v.isBool() || v.isString() || v.isInt() ||
                      (v.isDouble() && std::isfinite(v.asDouble()) && std::fabs(v.asDouble()) <= 1e7);
            if (!ok) fail(path + "." + key, "expected an integer, a number, true/false or a text");
        }
    }

    void animations(const Json::Value& anims, const std::string& path, const NodeKind& kind)
    {
        if (anims.isNull()) return;
        if (!anims.isObject()) {
            fail(path, "expected an object of timelines");
            return;
        }
        for (const std::string& timeline : anims.getMemberNames()) {
            const std::string tpath = path + "." + timeline;
            auto declared = timelines_.find(timeline);
            if (declared == timelines_.end()) {
                fail(tpath, "timeline \"" + timeline + "\" is not declared in \"timelines\"");
                continue;
            }
            const Json::Value& tracks = anims[timeline];
            if (!tracks.isObject()) {
                fail(tpath, "expected an object of properties");
                continue;
            }
            for (const std::string& property : tracks.getMemberNames()) {
                const std::string ppath = tpath + "." + property;
                // find() also searches base kinds, so inherited properties can be keyed when their
                // rule is marked animatable.
                const PropertyRule* rule = kind.find(property);
                if (rule == nullptr || !rule->animatable) {
                    fail(ppath, "a " + kind.name + "'s \"" + property + "\" cannot be animated");
                    continue;
                }
                keyframes(tracks[property], ppath, *rule, declared->second.duration);
            }
        }
    }

    void keyframes(const Json::Value& list, const std::string& path, const PropertyRule& rule, double duration)
    {
        if (!list.isArray() || list.empty()) {
            fail(path, "expected a non-empty array of keyframes");
            return;
        }
        // Latest accepted time. With a duration of 2, times 0, 1.5, 1 fail at the third, and
        // `last` stays 1.5 for the next comparison. Equal times pass, and a time out of range does
        // not move it.
        double last = 0;
        for (Json::ArrayIndex k = 0; k < list.size(); ++k) {
            const std::string kpath = path + "[" + std::to_string(k) + "]";
            const Json::Value& kf = list[k];
            if (!kf.isObject()) {
                fail(kpath, "expected a keyframe object");
                continue;
            }
            onlyKeys(kf, kpath, {"time", "value", "easing"});
            const Json::Value& time = kf["time"];
            double t = time.isNumeric() && !time.isBool() ? time.asDouble() : -1;
            if (!std::isfinite(t) || t < 0 || t > duration) {
                fail(kpath + ".time", "expected seconds from 0 to the timeline's duration");
            } else if (t < last) {
                fail(kpath + ".time", "keyframes must be in time order");
            } else {
                last = t;
            }
            std::string error;
            // Uses animatedType, not type: a keyframe may have another form than the static
            // property, as positions do.
            if (!parsePropValue(rule.animatedType, kf["value"], rule.choices, error)) fail(kpath + ".value", error);
            const Json::Value& easing = kf["easing"];
            if (!easing.isNull() && (!easing.isString() || !parseKeyframeEasing(easing.asString()))) {
                fail(kpath + ".easing", "expected one of " + keyframeEasingNames());
            }
        }
    }
};

}  // namespace

std::optional<Json::Value> LayoutValidator::parse(std::string_view bytes, std::string& error)
{
    Json::CharReaderBuilder builder;
    // Must come before the stackLimit assignment, because strictMode() writes that setting too and
    // would undo it.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    // Far below jsoncpp's default, so nesting cannot exhaust the stack.
    builder.settings_["stackLimit"] = 256;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    bool ok = false;
    // Going past stackLimit makes jsoncpp throw instead of returning false, so both outcomes are
    // brought together in `errors` and `ok`.
    try {
        ok = reader->parse(bytes.data(), bytes.data() + bytes.size(), &root, &errors);
    } catch (const Json::Exception& e) {
        errors = e.what();
    }
    if (!ok) {
        // jsoncpp lists every problem: "* Line L, Column C" and its message
        // on the next line; the first problem is the one to show.
        std::istringstream lines(errors);
        std::string line;
        std::string out;
        int taken = 0;
        while (taken < 2 && std::getline(lines, line)) {
            std::size_t start = line.find_first_not_of(" *");
            if (start == std::string::npos) continue;
            out += (out.empty() ? "" : ": ") + line.substr(start);
            ++taken;
        }
        error = out.empty() ? std::string("not a JSON document") : out;
        return std::nullopt;
    }
    return root;
}

std::vector<std::string> LayoutValidator::checkDocument(const Json::Value& document)
{
    Checker checker;
    // jsoncpp throws when a value is read as a type it cannot convert to. Catching it here turns
    // that into one more error and keeps those already found.
    try {
        checker.document(document);
    } catch (const Json::Exception& e) {
        checker.errors.push_back(std::string("document: ") + e.what());
    }
    return checker.errors;
}

std::vector<std::string> LayoutValidator::check(std::string_view bytes)
{
    std::string error;
    std::optional<Json::Value> doc = parse(bytes, error);
    // The "json: " prefix takes the place of a node path, so syntax errors can be told from schema
    // errors.
    if (!doc) return {"json: " + error};
    return checkDocument(*doc);
}

}  // namespace eng
