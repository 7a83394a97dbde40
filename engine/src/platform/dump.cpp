// The state dump (see pond/dump.h and docs/AUTOMATION.md). Written with RapidJSON;
// numbers of the node tree are rounded to 1/10000 so that dumps stay readable and
// stable (floats would otherwise print as 0.10000000149011612).
#include "pond/dump.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "pond/audio.h"
#include "pond/director.h"
#include "pond/label.h"
#include "pond/log.h"
#include "pond/menu.h"
#include "pond/node.h"
#include "pond/platform.h"
#include "pond/scene.h"
#include "pond/sprite.h"
#include "pond/store.h"
#include "pond/texture.h"

namespace pond {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Names that sectionNameFree() refuses to register. They must match the keys writeDump() writes
// itself, or one key could appear twice in the document.
const std::set<std::string>& builtInSections() {
    static const std::set<std::string> names{"version", "frame", "clock", "scene", "tree", "saved", "audio"};
    return names;
}

// Field names that writeNode() skips when a registered function supplies them. "image", "text" and
// "enabled" are reserved on every node, even on those where the dump does not write them.
const std::set<std::string>& builtInNodeFields() {
    static const std::set<std::string> names{"class", "tag", "z",       "x",       "y",       "sx",
                                             "sy",    "rot", "opacity", "visible", "w",       "h",
                                             "wx",    "wy",  "image",   "text",    "enabled", "children"};
    return names;
}

std::map<std::string, DumpProvider>& sections() {
    // Created on first use, so registration works even while other static objects are still being
    // set up. The map is sorted, which gives the sections a stable order in the dump.
    static std::map<std::string, DumpProvider> s;
    return s;
}

std::map<std::string, NodeDumpFields>& nodeFields() {
    static std::map<std::string, NodeDumpFields> f;
    return f;
}

// JSON text is UTF-8 and RapidJSON copies bytes through unchecked: bytes that are
// not UTF-8 (a label's text, a path from a foreign file system) become U+FFFD, so
// tools always get a document they can parse. Control characters and quotes are the
// writer's to escape.
std::string utf8(const std::string& in) {
    auto isCont = [&](std::size_t i) {
        // The bounds test makes a sequence that is cut off by the end of the text count as
        // malformed.
        return i < in.size() && (static_cast<unsigned char>(in[i]) & 0xC0) == 0x80;
    };
    std::string out;
    std::size_t done = 0;  // bytes of `in` already copied or replaced
    for (std::size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        std::size_t len = 0;
        if (c < 0x80) {
            len = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = isCont(i + 1) ? 2 : 0;
        } else if (c >= 0xE0 && c <= 0xEF) {
            // Past the end c1 is 0, which lies in none of the ranges below.
            const unsigned char c1 = i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) : 0;
            // The second byte has a narrower range after two of the leads: E0 needs A0 or more to
            // avoid an overlong form, and ED stops at 9F because ED A0 would begin the surrogates.
            const bool ok1 = c == 0xE0   ? (c1 >= 0xA0 && c1 <= 0xBF)
                             : c == 0xED ? (c1 >= 0x80 && c1 <= 0x9F)
                                         : isCont(i + 1);
            len = ok1 && isCont(i + 2) ? 3 : 0;
        } else if (c >= 0xF0 && c <= 0xF4) {
            const unsigned char c1 = i + 1 < in.size() ? static_cast<unsigned char>(in[i + 1]) : 0;
            // F0 90 begins U+10000, the first value that needs four bytes, and F4 8F leads up to
            // U+10FFFF, the last one there is.
            const bool ok1 = c == 0xF0   ? (c1 >= 0x90 && c1 <= 0xBF)
                             : c == 0xF4 ? (c1 >= 0x80 && c1 <= 0x8F)
                                         : isCont(i + 1);
            len = ok1 && isCont(i + 2) && isCont(i + 3) ? 4 : 0;
        }
        // Good sequences are just stepped over. They are copied later as one run.
        if (len) {
            i += len;
            continue;
        }
        // Copy the good run before the bad byte, then replace that single byte. For 'a', FF, 'b'
        // this appends 'a' and the replacement and sets done to 2, and the tail 'b' follows after
        // the loop.
        out.append(in, done, i - done);
        out += "\xEF\xBF\xBD";
        done = ++i;
    }
    // Nothing was replaced, so the input is returned as it is.
    if (done == 0) return in;
    out.append(in, done, std::string::npos);
    return out;
}

void writeString(Writer& w, const std::string& s) {
    const std::string clean = utf8(s);
    // The explicit length keeps text after an embedded zero byte.
    w.String(clean.data(), rapidjson::SizeType(clean.size()));
}

void writeKey(Writer& w, const std::string& s) {
    const std::string clean = utf8(s);
    w.Key(clean.data(), rapidjson::SizeType(clean.size()));
}

// The dump's rounding (one rule for the tree and for sections' JsonWriter::number).
template <typename W>
void writeRounded(W& w, double v) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(v)) {
        w.Null();
        return;
    }
    // A float 0.1 arrives as 0.10000000149, becomes 1000 after scaling and rounding, and is
    // written as 0.1.
    double r = std::round(v * 10000.0) / 10000.0;
    if (r == 0) r = 0;  // no "-0.0"
    // Whole values are written as integers, 5 and not 5.0. Below 1e15 the value fits an int64_t
    // and the cast is exact.
    if (r == std::floor(r) && std::fabs(r) < 1e15)
        w.Int64(int64_t(r));
    else
        w.Double(r);
}

void writeNumber(Writer& w, double v) {
    writeRounded(w, v);
}

// Parses JSON text from outside and writes it; false (nothing written) when invalid.
bool writeRaw(Writer& w, const std::string& json) {
    // The text is parsed completely before anything goes to w, so a failure leaves the output as
    // it was. Replaying the parsed document also gives it the indentation of the surrounding dump.
    rapidjson::Document d;
    const std::string clean = utf8(json);
    d.Parse(clean.c_str(), clean.size());
    if (d.HasParseError()) return false;
    d.Accept(w);
    return true;
}

// Writes a node and, by recursion, everything below it. The order is fixed: common fields, fields
// for certain node types, registered fields, and the children last.
void writeNode(Writer& w, const Node& node) {
    w.StartObject();
    w.Key("class");
    writeString(w, node.className());
    w.Key("tag");
    w.Int(node.getTag());
    w.Key("z");
    w.Int(node.getLocalZOrder());
    w.Key("x");
    writeNumber(w, node.getPositionX());
    w.Key("y");
    writeNumber(w, node.getPositionY());
    w.Key("sx");
    writeNumber(w, node.getScaleX());
    w.Key("sy");
    writeNumber(w, node.getScaleY());
    w.Key("rot");
    writeNumber(w, node.getRotation());
    w.Key("opacity");
    w.Int(node.getOpacity());
    w.Key("visible");
    w.Bool(node.isVisible());
    w.Key("w");
    writeNumber(w, node.getContentSize().width);
    w.Key("h");
    writeNumber(w, node.getContentSize().height);
    // Where the anchor point lands on the screen, for tools that tap what they see.
    Vec2 world = node.convertToWorldSpaceAR(Vec2(0, 0));
    w.Key("wx");
    writeNumber(w, world.x);
    w.Key("wy");
    writeNumber(w, world.y);
    // These checks go by the real type, so subclasses get the fields too. A sprite without a
    // texture keeps its "image" key with null, which tells it from a node that is no sprite.
    if (auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        w.Key("image");
        if (sprite->getTexture())
            writeString(w, sprite->getTexture()->path());
        else
            w.Null();
    }
    if (auto* label = dynamic_cast<const Label*>(&node)) {
        w.Key("text");
        writeString(w, label->getString());
    }
    // Both branches write the same key, so at most one of them may run.
    if (auto* item = dynamic_cast<const MenuItem*>(&node)) {
        w.Key("enabled");
        w.Bool(item->isEnabled());
    } else if (auto* menu = dynamic_cast<const Menu*>(&node)) {
        w.Key("enabled");
        w.Bool(menu->isEnabled());
    }
    for (auto& [registrant, fn] : nodeFields()) {
        std::vector<std::pair<std::string, std::string>> extra;
        // A function that throws loses the fields it had gathered for this node, while the other
        // functions and the rest of the dump carry on.
        try {
            fn(node, extra);
        } catch (...) {
            extra.clear();
        }
        for (auto& [name, json] : extra) {
            if (builtInNodeFields().count(name)) continue;
            writeKey(w, name);
            // The key is already written, so a value has to follow. Null fills the place when the
            // text does not parse.
            if (!writeRaw(w, json)) {
                // The same function runs for each node in each dump, so a bad field is logged once
                // per registrant and name.
                static std::set<std::string> reported;
                if (reported.insert(registrant + "/" + name).second)
                    log("dump: node field '%s' from '%s' is not valid JSON; written as null", name.c_str(),
                        registrant.c_str());
                w.Null();
            }
        }
    }
    w.Key("children");
    w.StartArray();
    for (const Node* child : node.getChildren()) writeNode(w, *child);
    w.EndArray();
    w.EndObject();
}

// Each entry is written in its stored type if its text really reads as that type, and as a string
// otherwise, so odd values remain visible in the dump.
void writeSaved(Writer& w) {
    w.StartObject();
    for (const auto& e : UserDefault::shared().allEntries()) {
        writeKey(w, e.key);
        char* end = nullptr;
        switch (e.type) {
            case UserDefault::Type::Bool:
                if (e.text == "true" || e.text == "false")
                    w.Bool(e.text == "true");
                else
                    writeString(w, e.text);
                break;
            case UserDefault::Type::Integer: {
                long long v = std::strtoll(e.text.c_str(), &end, 10);
                // The number must use up the whole text: "12" is written as 12, but "12abc" stays
                // a string.
                if (!e.text.empty() && end == e.text.c_str() + e.text.size())
                    w.Int64(v);
                else
                    writeString(w, e.text);
                break;
            }
            case UserDefault::Type::Float:
            case UserDefault::Type::Double: {
                double v = std::strtod(e.text.c_str(), &end);
                // strtod also accepts words such as "inf" and "nan", which JSON cannot hold as
                // numbers, so they are kept as strings. Saved values are not rounded like those of
                // the node tree.
                if (!e.text.empty() && end == e.text.c_str() + e.text.size() && std::isfinite(v))
                    w.Double(v);
                else
                    writeString(w, e.text);
                break;
            }
            case UserDefault::Type::String:
                writeString(w, e.text);
                break;
        }
    }
    w.EndObject();
}

void writeAudio(Writer& w) {
    AudioEngine& audio = AudioEngine::shared();
    w.StartObject();
    w.Key("music");
    // The engine keeps the requested name even if the file was missing, so the name is shown only
    // while the backend reports music.
    if (audio.isBackgroundMusicPlaying() && !audio.currentMusic().empty())
        writeString(w, audio.currentMusic());
    else
        w.Null();
    w.Key("musicPaused");
    w.Bool(audio.isBackgroundMusicPlaying() && audio.isBackgroundMusicPaused());
    w.Key("effects");
    w.StartArray();
    // Taking the list also empties it, so a dump reports the effects since the previous dump or
    // other take, and a second dump right after it shows none.
    for (const auto& s : audio.takePlayedEffects()) {
        w.StartObject();
        w.Key("path");
        writeString(w, s.path);
        w.Key("frame");
        w.Uint64(s.frame);
        w.Key("loop");
        w.Bool(s.loop);
        w.Key("pitch");
        writeNumber(w, s.pitch);
        w.Key("pan");
        writeNumber(w, s.pan);
        w.Key("gain");
        writeNumber(w, s.gain);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

}  // namespace

// ---- JsonWriter ----

struct JsonWriter::Impl {
    // One entry for each open object or array, innermost last. The calls check this stack before
    // they touch the RapidJSON writer, so a wrong sequence ends in a logged failure and not in
    // broken output.
    struct Frame {
        bool object;
        bool keyDue;  // objects: the next call must be key() or endObject()
    };
    rapidjson::StringBuffer buffer;
    // Declared after buffer because it is built on it.
    rapidjson::Writer<rapidjson::StringBuffer> w{buffer};
    std::vector<Frame> open;
    bool done = false;  // the top-level value is finished
    bool failed = false;

    bool misuse(const char* what) {
        // The first mistake is logged. From then on failed stays set and later calls write
        // nothing, so one slip does not fill the log.
        if (!failed) log("dump: JSON writer: %s; the value is dropped", what);
        failed = true;
        return false;
    }
    // Whether a value may start here.
    bool valueAllowed() {
        if (failed) return false;
        // With nothing open, one value may be written, and done blocks a second one.
        if (open.empty()) return done ? misuse("a second top-level value") : true;
        if (open.back().object && open.back().keyDue) return misuse("a value without a key");
        return true;
    }
    // Moves the state on after a value. Inside an object a key is due again, an array needs no
    // change, and with nothing open the document is finished.
    void valueWritten() {
        if (open.empty())
            done = true;
        else if (open.back().object)
            open.back().keyDue = true;
    }
    // One scalar value, written by `write` where a value may stand.
    template <typename F>
    void scalar(F&& write) {
        if (!valueAllowed()) return;
        write(w);
        valueWritten();
    }
};

JsonWriter::JsonWriter() : impl_(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
JsonWriter::~JsonWriter() = default;

JsonWriter& JsonWriter::beginObject() {
    if (impl_->valueAllowed()) {
        impl_->w.StartObject();
        // A key is due from the start, which also allows an empty object to be closed at once. The
        // parent's state moves on in endObject(), not here.
        impl_->open.push_back({true, true});
    }
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    Impl& m = *impl_;
    if (m.failed) return *this;
    if (m.open.empty() || !m.open.back().object) {
        m.misuse("endObject() without an open object");
    } else if (!m.open.back().keyDue) {
        // keyDue is false between a key and its value, so closing now would leave the key alone.
        m.misuse("endObject() after a key without a value");
    } else {
        m.w.EndObject();
        // Pop first, so that valueWritten() marks the parent, for which the whole object is one
        // value.
        m.open.pop_back();
        m.valueWritten();
    }
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    if (impl_->valueAllowed()) {
        impl_->w.StartArray();
        // keyDue has no meaning for an array, since the checks look at object first.
        impl_->open.push_back({false, false});
    }
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    Impl& m = *impl_;
    if (m.failed) return *this;
    if (m.open.empty() || m.open.back().object) {
        m.misuse("endArray() without an open array");
    } else {
        m.w.EndArray();
        m.open.pop_back();
        m.valueWritten();
    }
    return *this;
}

JsonWriter& JsonWriter::key(const std::string& name) {
    Impl& m = *impl_;
    if (m.failed) return *this;
    if (m.open.empty() || !m.open.back().object) {
        m.misuse("a key outside an object");
    } else if (!m.open.back().keyDue) {
        m.misuse("two keys in a row");
    } else {
        const std::string clean = utf8(name);
        m.w.Key(clean.data(), rapidjson::SizeType(clean.size()));
        // From here a value has to follow, and another key or endObject() counts as misuse.
        m.open.back().keyDue = false;
    }
    return *this;
}

JsonWriter& JsonWriter::string(const std::string& s) {
    impl_->scalar([&](auto& w) {
        const std::string clean = utf8(s);
        w.String(clean.data(), rapidjson::SizeType(clean.size()));
    });
    return *this;
}

JsonWriter& JsonWriter::boolean(bool b) {
    impl_->scalar([&](auto& w) { w.Bool(b); });
    return *this;
}

JsonWriter& JsonWriter::null() {
    impl_->scalar([](auto& w) { w.Null(); });
    return *this;
}

JsonWriter& JsonWriter::integer(int64_t v) {
    impl_->scalar([&](auto& w) { w.Int64(v); });
    return *this;
}

JsonWriter& JsonWriter::unsignedInteger(uint64_t v) {
    impl_->scalar([&](auto& w) { w.Uint64(v); });
    return *this;
}

JsonWriter& JsonWriter::number(double v) {
    impl_->scalar([&](auto& w) { writeRounded(w, v); });
    return *this;
}

JsonWriter& JsonWriter::preciseNumber(double v) {
    // Keeps more detail than number(), which stops at four decimals: a third is written as
    // 0.333333333 and not 0.3333.
    impl_->scalar([&](auto& w) {
        if (!std::isfinite(v)) {
            w.Null();
            return;
        }
        // The value as nine significant digits would read: a plain integer where the
        // digits are one, else the double they stand for.
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", v);
        // No point and no exponent means a whole number: 100000 stays an integer, while 1234567890
        // prints as 1.23456789e+09 and goes the other way.
        if (std::strpbrk(text, ".eE") == nullptr)
            w.Int64(std::strtoll(text, nullptr, 10));
        else
            w.Double(std::strtod(text, nullptr));
    });
    return *this;
}

bool JsonWriter::complete() const {
    // An open object or array, a misuse or a writer that was never used all give false. text()
    // does not check this itself, so ask here before relying on it.
    return !impl_->failed && impl_->done && impl_->open.empty();
}

bool JsonWriter::failed() const {
    return impl_->failed;
}

std::string JsonWriter::text() const {
    return std::string(impl_->buffer.GetString(), impl_->buffer.GetSize());
}

// ---- sections ----

namespace {

bool sectionNameFree(const std::string& name) {
    // An empty name is refused in the same way as a built-in one.
    if (builtInSections().count(name) || name.empty()) {
        log("dump: the section name '%s' is taken by the dump itself; ignored", name.c_str());
        return false;
    }
    return true;
}

}  // namespace

void setDumpSection(const std::string& name, DumpWriterFn writeSection) {
    if (!sectionNameFree(name)) return;
    // Registering an empty function removes the section. Registering a name again replaces the
    // earlier function.
    if (!writeSection) {
        removeDumpSection(name);
        return;
    }
    // Written into a writer of its own first, so a faulty section cannot break the dump.
    sections()[name] = [write = std::move(writeSection)]() -> std::string {
        // Each dump gets a fresh writer. If the function leaves its value unfinished, the empty
        // text returned below does not parse as JSON, and writeDump() writes null for the section.
        JsonWriter w;
        write(w);
        return w.complete() ? w.text() : std::string();
    };
}

void setDumpSection(const std::string& name, DumpProvider jsonProvider) {
    if (!sectionNameFree(name)) return;
    if (!jsonProvider) {
        removeDumpSection(name);
        return;
    }
    sections()[name] = std::move(jsonProvider);
}

void removeDumpSection(const std::string& name) {
    sections().erase(name);
}

bool hasDumpSection(const std::string& name) {
    return sections().count(name) != 0;
}

void setNodeDumpFields(const std::string& name, NodeDumpFields fn) {
    // As with sections, an empty function removes the entry. The name here identifies who
    // registered, not a field, and one function may add several fields.
    if (!fn) {
        removeNodeDumpFields(name);
        return;
    }
    nodeFields()[name] = std::move(fn);
}

void removeNodeDumpFields(const std::string& name) {
    nodeFields().erase(name);
}

std::string jsonString(const std::string& s) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    const std::string clean = utf8(s);
    w.String(clean.data(), rapidjson::SizeType(clean.size()));
    return buffer.GetString();
}

// Builds the whole document in memory, with the built-in sections first and the registered ones
// after them, sorted by name. It is not a pure read, because writing the audio section uses up the
// list of played effects.
std::string writeDump() {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.SetIndent(' ', 2);
    Director* director = Director::getInstance();
    w.StartObject();
    w.Key("version");
    w.Int(kDumpVersion);
    w.Key("frame");
    w.Uint64(director->getTotalFrames());
    w.Key("clock");
    w.Int64(timeOfDay().seconds);
    // With no running scene, both "scene" and "tree" are still present, as null.
    Scene* scene = director->getRunningScene();
    w.Key("scene");
    if (scene)
        writeString(w, scene->className());
    else
        w.Null();
    w.Key("tree");
    if (scene)
        writeNode(w, *scene);
    else
        w.Null();
    w.Key("saved");
    writeSaved(w);
    w.Key("audio");
    writeAudio(w);
    // Copy first: a provider may register or remove sections.
    auto current = sections();
    for (auto& [name, provider] : current) {
        // The key goes out before the provider runs, so each path below must write exactly one
        // value. A section removed by an earlier provider still appears in this dump, since the
        // loop works on the copy.
        writeKey(w, name);
        std::string json;
        bool ok = true;
        try {
            json = provider();
        } catch (...) {
            ok = false;
        }
        // writeRaw() writes nothing when it fails, so the null below is the single value for this
        // key.
        if (!ok || !writeRaw(w, json)) {
            log("dump: section '%s' did not give valid JSON; written as null", name.c_str());
            w.Null();
        }
    }
    w.EndObject();
    std::string out = buffer.GetString();
    out += '\n';
    return out;
}

}  // namespace pond
