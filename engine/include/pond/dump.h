// State dumps: one JSON document that describes the running program, for scripts,
// tests and tools (the format is versioned and documented in docs/AUTOMATION.md).
//
// Top level: version, frame, clock, scene, tree, saved, audio, then every registered
// section under its own name. Game code adds sections here without knowing the host.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace pond {

class Node;

// Builds one JSON value as compact text, the way dump sections want it:
//
//   w.beginObject().key("level").number(12).key("x").number(pos.x)
//    .key("cells").beginArray().number(1).number(2).endArray().endObject();
//
// Strings and keys are escaped and always valid UTF-8 (bytes that are not UTF-8 become
// U+FFFD). Every call returns the writer so calls chain. A misuse (a value where a key
// is due, a key outside an object, a close that does not match, a second top-level
// value) is ignored with one log line and marks the writer `failed()`; a dump section
// whose writer failed or was left unfinished is written as null.
class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The next member's name; only inside an object, before each value.
    JsonWriter& key(const std::string& name);

    JsonWriter& string(const std::string& s);
    JsonWriter& boolean(bool b);
    JsonWriter& null();
    // Integers exactly.
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    JsonWriter& number(T v) {
        if constexpr (std::is_signed_v<T>)
            return integer(static_cast<int64_t>(v));
        else
            return unsignedInteger(static_cast<uint64_t>(v));
    }
    JsonWriter& number(bool) = delete;  // boolean() says what is meant
    // The dump's rounding: to 1/10000, whole numbers without a fraction, no "-0";
    // NaN and infinities as null. Positions, scales and sizes of the tree use it.
    JsonWriter& number(double v);
    // Nine significant digits: a float comes back exactly (board positions, screen-fit
    // factors). Non-finite values as null.
    JsonWriter& preciseNumber(double v);

    // One whole value written and no misuse.
    bool complete() const;
    bool failed() const;
    // The text written so far (valid JSON once complete()).
    std::string text() const;

private:
    JsonWriter& integer(int64_t v);
    JsonWriter& unsignedInteger(uint64_t v);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Bumped whenever a field changes meaning or goes away (adding fields keeps it).
constexpr int kDumpVersion = 1;

// A section writes one JSON value into the writer it is given (usually an object):
//   setDumpSection("play", [](JsonWriter& w) { w.beginObject().key("shots").number(n).endObject(); });
// A text provider returns one JSON value as text instead ("{...}", "3", "null"), for
// JSON that comes from elsewhere. Setting a name again replaces its provider. The
// built-in names (version, frame, clock, scene, tree, saved, audio) cannot be taken:
// such a call logs and does nothing. A section that throws, misuses its writer, leaves
// it unfinished or returns text that is not valid JSON is written as null, with one log
// line naming the section.
using DumpWriterFn = std::function<void(JsonWriter&)>;
using DumpProvider = std::function<std::string()>;
void setDumpSection(const std::string& name, DumpWriterFn writeSection);
void setDumpSection(const std::string& name, DumpProvider jsonProvider);
void removeDumpSection(const std::string& name);
bool hasDumpSection(const std::string& name);

// Extra fields of nodes in `tree`: each registered function is called for every node and
// may append (field name, JSON text) pairs, e.g. a bubble's kind. The engine itself
// fills `image` for sprites and `text` for labels.
using NodeDumpFields =
    std::function<void(const Node& node, std::vector<std::pair<std::string, std::string>>& fields)>;
void setNodeDumpFields(const std::string& name, NodeDumpFields fn);
void removeNodeDumpFields(const std::string& name);

// The whole dump as indented JSON text ending with a newline. Takes the effects played
// since the previous dump from the AudioEngine, so each dump lists only what is new.
std::string writeDump();

// Quotes and escapes s as a JSON string, for node fields and text providers.
std::string jsonString(const std::string& s);

}  // namespace pond
