#include "services_commands.h"

#include <memory>
#include <thread>

#include "bridge/GAMEAddition.h"
#include "bridge/HostCatalogue.h"
#include "bridge/HostClasses.h"
#include "pond/hostcall.h"

namespace host {

void installDesktopHostCalls() {
    auto recorder = std::make_unique<pond::HostCallRecorder>();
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
        caller.join();
        return true;
    }
    pond::HostCallRecorder* recorder = pond::hostCallRecorder();
    if (!recorder) {
        error = "'ads' needs the recorder of host calls";
        return false;
    }
    const char* query = adQueryOf(c.what);
    recorder->setAnswer(host_classes::kAdControlAdmob, query, c.value == "admob" || c.value == "both");
    recorder->setAnswer(host_classes::kAdControlFB, query, c.value == "fb" || c.value == "both");
    return true;
}

}  // namespace host
