// The text tables: a plist dictionary parsed, and every key and value quoted as the dump
// quotes it. The quoted text is always valid JSON that reads back as valid UTF-8, the
// same string when it was valid UTF-8 to begin with.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <string>

#include "fuzz_support.h"
#include "pond/dump.h"
#include "pond/log.h"
#include "pond/plist.h"

namespace {

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + size_t(extra) >= s.size())) return false;
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += size_t(extra) + 1;
    }
    return true;
}

void checkQuoted(const std::string& original) {
    const std::string quoted = pond::jsonString(original);
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(quoted.c_str(), quoted.size());
    FUZZ_CHECK(!doc.HasParseError(), quoted);
    FUZZ_CHECK(doc.IsString(), quoted);
    const std::string back(doc.GetString(), doc.GetStringLength());
    FUZZ_CHECK(validUtf8(back), quoted);
    if (validUtf8(original)) FUZZ_CHECK(back == original, quoted);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pond::setLogQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    bool ok = false;
    const auto table = pond::parsePlistDictionary(xml, &ok);
    if (!ok) FUZZ_CHECK(table.empty());
    for (const auto& [key, value] : table) {
        checkQuoted(key);
        checkQuoted(value);
    }
    checkQuoted(xml.substr(0, 256));
    return 0;
}
