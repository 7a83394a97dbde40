// Property-list XML: a <dict> of <key>/<string> pairs (other value types are skipped).
#pragma once
#include <map>
#include <string>

namespace pond {

// Reads the dictionary of the plist at the asset path. On a missing file or a file that
// is not a plist dictionary: logs one line naming it, returns an empty map, ok = false.
std::map<std::string, std::string> readPlistDictionary(const std::string& path, bool* ok = nullptr);
std::map<std::string, std::string> parsePlistDictionary(const std::string& xml, bool* ok = nullptr);

}  // namespace pond
