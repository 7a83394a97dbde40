// Fitting the 480 x 800 design area to device frames, and the start-up log line.
#include <gtest/gtest.h>

#include "app/BUBBLEApplication.h"
#include "app/ScreenFit.h"
#include "shell_env.h"

namespace {

// One row of the table: a frame size and the factors expected for it. When setsScaleBg is false,
// scaleBg is only a filler and isn't compared.
struct FitCase {
    float width, height;
    bool isScaleX;
    float scale;
    bool setsScaleBg;
    float scaleBg;
};

class ScreenFitTable : public ::testing::TestWithParam<FitCase> {};

// The factors a and b are width / 480 and height / 800. If a is larger, scale is a / b; otherwise
// scale stays 1 and scaleBg is b / a. For 720 x 1280 that is 1.6 / 1.5 = 1.0666667.
TEST_P(ScreenFitTable, FactorsFollowTheFrameShape) {
    const FitCase& c = GetParam();
    ScreenFit fit = computeScreenFit(c.width, c.height);
    EXPECT_EQ(fit.isScaleX, c.isScaleX);
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
    EXPECT_EQ(fit.setsScaleBg, c.setsScaleBg);
    if (c.setsScaleBg) {
        EXPECT_FLOAT_EQ(fit.scaleBg, c.scaleBg);
    }
    EXPECT_FLOAT_EQ(fit.a, c.width / 480.0f);
    EXPECT_FLOAT_EQ(fit.b, c.height / 800.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ScreenFitTable,
    ::testing::Values(FitCase{960, 1600, false, 1.0f, true, 1.0f},  // the design shape, doubled
                      FitCase{480, 800, false, 1.0f, true, 1.0f},
                      FitCase{1536, 2048, true, 1.25f, false, 0.0f},  // wider: corrected along x
                      FitCase{1080, 2160, false, 1.0f, true, 1.2f},   // taller: backgrounds stretched in y
                      FitCase{720, 1280, false, 1.0f, true, 1.0666667f},
                      FitCase{800, 800, true, 1.6666666f, false, 0.0f}));

class ScreenFitStatics : public shell_test::GameTest {};

// The order matters: the taller frame sets scaleBg to 1.2, and the wider one must leave it alone,
// so after it isScaleX tells which factor applies.
TEST_F(ScreenFitStatics, WiderFrameLeavesScaleBgAsItWas) {
    BUBBLEApplication::applyScreenFit(1080, 2160);
    EXPECT_FALSE(BUBBLELayerSelectMainMap::isScaleX);
    EXPECT_FLOAT_EQ(BUBBLELayerSelectMainMap::scaleBg, 1.2f);

    BUBBLEApplication::applyScreenFit(1536, 2048);
    EXPECT_TRUE(BUBBLELayerSelectMainMap::isScaleX);
    EXPECT_FLOAT_EQ(BUBBLELayerSelectMainMap::scale, 1.25f);
    EXPECT_FLOAT_EQ(BUBBLELayerSelectMainMap::scaleBg, 1.2f);  // not written on this branch
}

// A wider frame doesn't write scaleBg, so the 0 seen here is the launch value. A value left over
// from another test would make this fail.
TEST_F(ScreenFitStatics, ScaleBgStartsAtZero) {
    BUBBLEApplication::applyScreenFit(1536, 2048);
    EXPECT_FLOAT_EQ(BUBBLELayerSelectMainMap::scaleBg, 0.0f);
}

// The ratio logged is the larger factor over the smaller: 2.7 / 2.25 = 1.2, then 3.2 / 2.56 =
// 1.25.
TEST_F(ScreenFitStatics, LogsBothFactorsAndTheRatio) {
    BUBBLEApplication::applyScreenFit(1080, 2160);
    EXPECT_TRUE(logged("x: 2.250000; y: 2.700000; scale: 1.200000")) << ::testing::PrintToString(logLines_);
    BUBBLEApplication::applyScreenFit(1536, 2048);
    EXPECT_TRUE(logged("x: 3.200000; y: 2.560000; scale: 1.250000")) << ::testing::PrintToString(logLines_);
}

}  // namespace
