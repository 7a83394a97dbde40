// The services bridge's tests: the game's fixture engine with the desktop recorder of
// host calls (and the game's catalogue of host methods) installed, and a phone-sized
// view whose scale factors are 2.25 x 2.7.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bridge/HostCatalogue.h"
#include "bridge/HostClasses.h"
#include "pond/hostcall.h"
#include "shell_env.h"

namespace bridge_test {

using host_classes::kAdControlAdmob;
using host_classes::kAdControlFB;
using host_classes::kAppActivity;

class BridgeTest : public shell_test::GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameTest::SetUp());
        auto r = std::make_unique<pond::HostCallRecorder>();
        addHostCatalogue(*r);
        recorder_ = r.get();
        pond::setHostCalls(std::move(r));
        useFrame(1080, 2160);
    }
    void TearDown() override {
        GameTest::TearDown();
        pond::setHostCalls(nullptr);
    }

    // "AdControlFB.ShowBanner(1,2)" for each call since the previous take, short class names.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        for (const pond::RecordedHostCall& c : recorder_->takeNewCalls()) {
            std::string s = c.className.substr(c.className.rfind('/') + 1) + "." + c.method + "(";
            for (std::size_t i = 0; i < c.args.size(); ++i) s += (i ? "," : "") + c.args[i].text();
            out.push_back(s + ")");
        }
        return out;
    }
    // Who has an advertisement of the kind answered by `query` ready.
    void ready(const char* query, bool admob, bool fb) {
        recorder_->setAnswer(kAdControlAdmob, query, admob);
        recorder_->setAnswer(kAdControlFB, query, fb);
    }

    pond::HostCallRecorder* recorder_ = nullptr;
};

}  // namespace bridge_test
