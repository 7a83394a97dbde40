/*
 * Reads the top-level dictionary of an XML property list into a map of strings. Text from a file
 * or from memory ends up in parseNamed, and the optional ok flag separates a valid but empty
 * dictionary from a failure, since both return an empty map.
 */
#include "pond/plist.h"

#include <tinyxml2.h>

#include <cstring>

#include "pond/files.h"
#include "pond/log.h"

namespace pond {
namespace {

std::map<std::string, std::string> parseNamed(const std::string& xml, const std::string& name, bool* ok) {
    std::map<std::string, std::string> out;
    // Cleared up front so that each early return reports failure.
    if (ok) *ok = false;
    tinyxml2::XMLDocument doc;
    if (xml.empty() || doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("plist: '%s' is not a property list (%s)", name.c_str(),
            xml.empty() ? "empty or missing" : doc.ErrorName());
        return out;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* dict = nullptr;
    // A bare <dict> root is accepted as well as one wrapped in <plist>.
    if (root && std::strcmp(root->Name(), "plist") == 0)
        dict = root->FirstChildElement("dict");
    else if (root && std::strcmp(root->Name(), "dict") == 0)
        dict = root;
    if (!dict) {
        log("plist: '%s' is not a property list (no <plist><dict>)", name.c_str());
        return out;
    }
    // <key> is followed by its value element; values other than <string> are skipped.
    for (const tinyxml2::XMLElement* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "key") != 0) continue;
        const tinyxml2::XMLElement* value = e->NextSiblingElement();
        if (!value) break;
        if (std::strcmp(value->Name(), "string") == 0) {
            const char* k = e->GetText();
            const char* v = value->GetText();
            // A repeated key keeps its last string, and elements without text count as "".
            out[k ? k : ""] = v ? v : "";
        }
        // In <key>a</key><key>b</key><string>x</string>, "a" has no value; not skipping "b" lets
        // the next round read it as a key and store x.
        if (std::strcmp(value->Name(), "key") != 0) e = value;  // a key with no value: go on
    }
    if (ok) *ok = true;
    return out;
}

}  // namespace

std::map<std::string, std::string> readPlistDictionary(const std::string& path, bool* ok) {
    FileUtils& files = FileUtils::shared();
    // Checked first so that a missing file is logged as not found instead of as an empty list.
    if (!files.isFileExist(path)) {
        if (ok) *ok = false;
        log("plist: '%s' not found", path.c_str());
        return {};
    }
    return parseNamed(files.getStringFromFile(path), path, ok);
}

std::map<std::string, std::string> parsePlistDictionary(const std::string& xml, bool* ok) {
    return parseNamed(xml, "<text>", ok);
}

}  // namespace pond
