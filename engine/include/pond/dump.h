// State dumps: one JSON document that describes the running program, for scripts,
// tests and tools (the format is versioned and documented in docs/AUTOMATION.md).
//
// Top level: version, frame, clock, scene, tree, saved, audio, then every registered
// section under its own name. Game code adds sections here without knowing the host.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pond {

class Node;

// Bumped whenever a field changes meaning or goes away (adding fields keeps it).
constexpr int kDumpVersion = 1;

// A provider returns one JSON value as text ("{...}", "[...]", "3", "null"). Setting a
// name again replaces its provider. The built-in names (version, frame, clock, scene,
// tree, saved, audio) cannot be taken: such a call logs and does nothing. Output that
// is not valid JSON is written as null, with one log line naming the section.
using DumpProvider = std::function<std::string()>;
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

// Quotes and escapes s as a JSON string, for providers that build their text by hand.
std::string jsonString(const std::string& s);

}  // namespace pond
