/*
 * Loads the advertisement identifiers from a JSON object that holds one nested object per network.
 * load fetches the text, parse checks the outer object, and read fills one field at a time. A
 * failure at any of these levels is logged and leaves the fields concerned empty, so the caller
 * gets a struct in every case and no error code.
 */
#include "bridge/AdSettings.h"

#include <rapidjson/document.h>

#include "pond/files.h"
#include "pond/log.h"

namespace {

void read(const rapidjson::Value& network, const char* networkName, const char* key, std::string& out,
          const std::string& source) {
    if (network.IsObject()) {
        auto it = network.FindMember(key);
        if (it != network.MemberEnd() && it->value.IsString()) {
            // Copying by length keeps a string that contains a NUL character whole, and the copy
            // outlives the document.
            out.assign(it->value.GetString(), it->value.GetStringLength());
            return;
        }
    }
    pond::log("ad settings: %s has no string %s.%s; using \"\"", source.c_str(), networkName, key);
}

}  // namespace

AdSettings AdSettings::load() {
    pond::FileUtils& files = pond::FileUtils::shared();
    if (!files.isFileExist(kPath)) {
        pond::log("ad settings: %s not found; no advertisement identifiers", kPath);
        return AdSettings();
    }
    return parse(files.getStringFromFile(kPath), kPath);
}

AdSettings AdSettings::parse(const std::string& json, const std::string& source) {
    AdSettings s;
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    // This check must precede FindMember, which rapidjson allows only on objects; empty text
    // already counts as a parse error.
    if (doc.HasParseError() || !doc.IsObject()) {
        pond::log("ad settings: %s is not a JSON object; no advertisement identifiers", source.c_str());
        return s;
    }
    // A default-constructed value is JSON null, so read logs each field of an absent network as
    // missing. Static storage keeps the reference returned by the lambda valid.
    static const rapidjson::Value kNone;
    auto network = [&](const char* name) -> const rapidjson::Value& {
        auto it = doc.FindMember(name);
        return it != doc.MemberEnd() ? it->value : kNone;
    };
    const rapidjson::Value& admob = network("admob");
    const rapidjson::Value& fb = network("facebook");
    read(admob, "admob", "banner", s.admobBanner, source);
    read(admob, "admob", "interstitial", s.admobInterstitial, source);
    read(admob, "admob", "video", s.admobVideo, source);
    read(admob, "admob", "native", s.admobNative, source);
    read(admob, "admob", "nativequit", s.admobNativeQuit, source);
    read(fb, "facebook", "banner", s.fbBanner, source);
    read(fb, "facebook", "interstitial", s.fbInterstitial, source);
    read(fb, "facebook", "native", s.fbNative, source);
    read(fb, "facebook", "nativequit", s.fbNativeQuit, source);
    return s;
}
