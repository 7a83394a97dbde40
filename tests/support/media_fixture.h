// For tests of what the engine draws: the search path over tests/fixtures, the null video
// backend (textures know their sizes, nothing is drawn) and the engine's log captured in
// logs_ and kept quiet. A test may swap backend_ for another one.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pond/backend.h"
#include "pond/director.h"
#include "pond/files.h"
#include "pond/log.h"

namespace test_support {

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        pond::FileUtils::shared().setSearchPaths({BUBBLE_FIXTURES_DIR});
        backend_ = pond::createNullBackend();
        pond::setLogCapture([this](const std::string& line) { logs_.push_back(line); });
        pond::setLogQuiet(true);
    }
    void TearDown() override {
        pond::setLogCapture(nullptr);
        pond::setLogQuiet(false);
        backend_.reset();
        pond::Director::destroyInstance();
    }

    std::unique_ptr<pond::VideoBackend> backend_;
    std::vector<std::string> logs_;
};

}  // namespace test_support
