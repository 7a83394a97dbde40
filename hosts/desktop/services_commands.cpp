/*
 * Parses script lines that start with `host`, `ads` or `hook`, and later carries them out.
 * parseServicesCommand checks the words against fixed lists and stores them in a Command's kind,
 * what and value; runServicesCommand acts on those fields without checking them again, its last
 * branches taking whatever the earlier ones did not name. An `ads` command also needs the recorder
 * that installDesktopHostCalls puts in place before it.
 */
#include "services_commands.h"

#include <memory>
#include <thread>

#include "bridge/GAMEAddition.h"
#include "bridge/HostCatalogue.h"
#include "bridge/HostClasses.h"
#include "persistence/BUBBLEData.h"
#include "pond/hostcall.h"
#include "pond/log.h"

namespace host {
namespace {

// One row joins the word a script uses to the query whose answer it sets. The parser and the
// runner both look words up here, so they cannot disagree.
struct AdKind {
    const char* word;
    const char* query;
};
constexpr AdKind kAdKinds[] = {{"banner", "HasBanner"},
                               {"interstitial", "HasInterstitial"},
                               {"native", "HasNative"},
                               {"nativequit", "HasNativeQuit"},
                               {"video", "HasVideoAd"}};

const char* adQueryOfWord(const std::string& kind) {
    for (const AdKind& k : kAdKinds)
        if (kind == k.word) return k.query;
    return nullptr;
}

bool validNetworks(const std::string& n) {
    return n == "none" || n == "admob" || n == "fb" || n == "both";
}

// A name added here needs its own branch in runServicesCommand too, where anything unlisted ends
// up calling getVideoVisable.
bool isHookName(const std::string& n) {
    return n == "showPopAD" || n == "watchVideo" || n == "ShowBannerAD" || n == "getVideoVisable";
}

}  // namespace

bool isServicesCommand(const std::string& name) {
    return name == "host" || name == "ads" || name == "hook";
}

bool parseServicesCommand(const std::vector<std::string>& w, Command& out, std::string& error) {
    if (w[0] == "host") {
        const std::string what = w.size() > 1 ? w[1] : "";
        const bool takesId = what == "buy-ok" || what == "buy-fail";
        const bool bare = what == "video-complete" || what == "sign-in";
        if (!(takesId || bare) || w.size() != (takesId ? 3u : 2u)) {
            error = "'host' wants: host video-complete | host sign-in | host buy-ok ID | host buy-fail ID";
            return false;
        }
        out.kind = Command::Kind::HostCallback;
        out.what = what;
        if (takesId) out.value = w[2];
        return true;
    }
    if (w[0] == "hook") {
        if (w.size() != 2 || !isHookName(w[1])) {
            error = "'hook' wants: hook showPopAD|watchVideo|ShowBannerAD|getVideoVisable";
            return false;
        }
        out.kind = Command::Kind::Hook;
        out.what = w[1];
        return true;
    }
    // The size is tested first because w[1] and w[2] exist just when it holds.
    if (w.size() != 3 || !adQueryOfWord(w[1]) || !validNetworks(w[2])) {
        error = "'ads' wants: ads banner|interstitial|native|nativequit|video none|admob|fb|both";
        return false;
    }
    out.kind = Command::Kind::Ads;
    out.what = w[1];
    out.value = w[2];
    return true;
}

void installDesktopHostCalls() {
    auto recorder = std::make_unique<pond::HostCallRecorder>();
    // Filled before it is handed over: the move below leaves this pointer empty.
    addHostCatalogue(*recorder);
    pond::setHostCalls(std::move(recorder));
}

bool runServicesCommand(const Command& c, std::string& error) {
    if (c.kind == Command::Kind::HostCallback) {
        // A phone's host calls back on its own thread; so does this one.
        const std::string what = c.what, id = c.value;
        std::thread caller([what, id] {
            if (what == "video-complete")
                GAMEAddition::hostVideoComplete();
            else if (what == "sign-in")
                GAMEAddition::hostSignIn();
            else if (what == "buy-ok")
                GAMEAddition::hostBuyItemOk(id);
            else
                GAMEAddition::hostBuyItemFail(id);
        });
        // Waits, so the callback has returned before the next command runs; a std::thread
        // destroyed while still joinable would also end the program.
        caller.join();
        return true;
    }
    if (c.kind == Command::Kind::Hook) {
        BUBBLEData* data = BUBBLEData::sharedInstance();
        if (c.what == "showPopAD")
            data->showPopAD();
        else if (c.what == "watchVideo")
            data->watchVideo();
        else if (c.what == "ShowBannerAD")
            data->ShowBannerAD();
        else
            pond::log("hook getVideoVisable: %s", data->getVideoVisable() ? "true" : "false");
        return true;
    }
    pond::HostCallRecorder* recorder = pond::hostCallRecorder();
    if (!recorder) {
        error = "'ads' needs the recorder of host calls";
        return false;
    }
    const char* query = adQueryOfWord(c.what);
    // Both networks are set each time, so a command replaces the earlier answers for its kind:
    // `ads video fb` after `ads video admob` sets the first of these to false and the second to
    // true.
    recorder->setAnswer(host_classes::kAdControlAdmob, query, c.value == "admob" || c.value == "both");
    recorder->setAnswer(host_classes::kAdControlFB, query, c.value == "fb" || c.value == "both");
    return true;
}

}  // namespace host
