// The advertisement unit identifiers: settings read from "settings/ads.json" under the
// assets, not constants in code. A missing file or field reads as "" (logged), and
// the game goes on without that advertisement.
#pragma once
#include <string>

struct AdSettings {
    std::string admobBanner, admobInterstitial, admobVideo, admobNative, admobNativeQuit;
    std::string fbBanner, fbInterstitial, fbNative, fbNativeQuit;

    static constexpr const char* kPath = "settings/ads.json";
    // Reads kPath through the engine's file search paths.
    static AdSettings load();
    // Parses the file's text; `source` names it in log lines.
    static AdSettings parse(const std::string& json, const std::string& source);
};
