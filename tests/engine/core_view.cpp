// The view under exact fit: the design area fills the frame in both directions.
#include "core_fixture.h"

using namespace pond;
using coretest::CoreTest;

namespace {

// Expected scales are the frame divided by the 480x800 design, each axis on its own: 1080 / 480 =
// 2.25 and 2160 / 800 = 2.7.
struct FrameCase {
    Size frame;
    float scaleX, scaleY;
};

class ExactFit : public CoreTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ExactFit, ConvertsFramePointsToDesignPoints) {
    const FrameCase fc = GetParam();
    View* view = director->getView();
    view->setFrameSize(fc.frame);
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::ExactFit);
    EXPECT_FLOAT_EQ(view->getScaleX(), fc.scaleX);
    EXPECT_FLOAT_EQ(view->getScaleY(), fc.scaleY);
    EXPECT_EQ(director->getVisibleSize(), Size(480, 800));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));
    const float w = fc.frame.width, h = fc.frame.height;
    // Corners and centre: the frame's top-left is the design's top-left (0, 800).
    struct {
        // Frame y runs down and design y runs up, so design y is 800 - frame y / scaleY: three
        // quarters down the frame gives 800 - 600 = 200.
        Vec2 frame, design;
    } points[] = {
        {{0, 0}, {0, 800}},   {{w, h}, {480, 0}},           {{0, h}, {0, 0}},
        {{w, 0}, {480, 800}}, {{w / 2, h / 2}, {240, 400}}, {{w / 4, h * 3 / 4}, {120, 200}},
    };
    for (const auto& p : points) {
        const Vec2 d = view->frameToDesign(p.frame);
        EXPECT_NEAR(d.x, p.design.x, 1e-3) << p.frame.x << "," << p.frame.y;
        EXPECT_NEAR(d.y, p.design.y, 1e-3) << p.frame.x << "," << p.frame.y;
        // Goes back from the computed point, not the table's, so rounding from the first
        // conversion is multiplied by up to 3.2; hence the looser tolerance.
        const Vec2 back = view->designToFrame(d);
        EXPECT_NEAR(back.x, p.frame.x, 1e-2);
        EXPECT_NEAR(back.y, p.frame.y, 1e-2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ExactFit,
    ::testing::Values(FrameCase{{480, 800}, 1.0f, 1.0f}, FrameCase{{960, 1600}, 2.0f, 2.0f},
                      FrameCase{{1080, 2160}, 2.25f, 2.7f}, FrameCase{{1536, 2048}, 3.2f, 2.56f}),
    [](const ::testing::TestParamInfo<FrameCase>& i) {
        // gtest accepts only letters, digits and underscores here, so the casts drop the decimal
        // point: "1080x2160".
        return std::to_string(int(i.param.frame.width)) + "x" + std::to_string(int(i.param.frame.height));
    });

TEST_F(CoreTest, ViewTakesThePlatformFrameAndRefusesEmptySizes) {
    View::setPlatformFrameSize(Size(1080, 2160));
    RefPtr<View> v = View::create("bubble");
    // Changed back before the checks, which shows that v keeps the frame size it was created
    // under.
    View::setPlatformFrameSize(Size(480, 800));
    EXPECT_EQ(v->getViewName(), "bubble");
    EXPECT_EQ(v->getFrameSize(), Size(1080, 2160));
    setLogQuiet(true);
    int lines = 0;
    setLogCapture([&](const std::string&) { ++lines; });
    v->setFrameSize(Size(0, 100));
    v->setDesignResolutionSize(-1, 800, ResolutionPolicy::ExactFit);
    // The capture refers to the local counter, so it must be removed before this test returns.
    setLogCapture(nullptr);
    setLogQuiet(false);
    // One line per refused call, and neither call changes the size already held.
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(v->getFrameSize(), Size(1080, 2160));
    EXPECT_EQ(v->getDesignResolutionSize(), Size(480, 800));

    SurfaceAttributes attrs;
    attrs.depth = 16;
    View::setSurfaceAttributes(attrs);
    EXPECT_EQ(View::getSurfaceAttributes().depth, 16);
    // The attributes are static, so a depth of 16 would otherwise carry over into later tests.
    View::setSurfaceAttributes(SurfaceAttributes());
}

}  // namespace
