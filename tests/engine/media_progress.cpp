// The bar progress timer: the quad it draws (where, and which part of the sprite) at
// 0, 50 and 100 % for the fill directions the screens use. bar.png is 200 x 20.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pond/backend.h"
#include "pond/director.h"
#include "pond/files.h"
#include "pond/progress.h"
#include "pond/render.h"

namespace {

using pond::Vec2;

class RecordingRenderer : public pond::Renderer {
public:
    void beginFrame() override { quads.clear(); }
    void drawTriangles(pond::Texture*, const pond::Vertex* v, int n, const int*, int) override {
        for (int i = 0; i + 3 < n; i += 4) quads.push_back({v[i], v[i + 1], v[i + 2], v[i + 3]});
    }
    void endFrame() override {}
    std::vector<std::vector<pond::Vertex>> quads;  // bl, br, tl, tr
};

// x0, y0, x1, y1 (content space) and u0, v0, u1, v1 (v0 = top edge of the shown part).
struct Quad {
    float x0, y0, x1, y1, u0, v0, u1, v1;
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        pond::FileUtils::shared().setSearchPaths({BUBBLE_FIXTURES_DIR});
        backend_ = pond::createNullBackend();
        timer_ = pond::ProgressTimer::create(pond::Sprite::create("demo/bar.png"));
        ASSERT_NE(timer_, nullptr);
    }
    void TearDown() override {
        backend_.reset();
        pond::Director::destroyInstance();
    }
    // The drawn quads, in the timer's content space.
    std::vector<std::vector<pond::Vertex>>& draw() {
        recorder_.beginFrame();
        timer_->draw(recorder_, pond::AffineTransform::identity(), 255);
        return recorder_.quads;
    }
    void expectQuad(const Quad& q, const char* what) {
        auto& quads = draw();
        ASSERT_EQ(quads.size(), 1u) << what;
        const auto& v = quads[0];
        EXPECT_FLOAT_EQ(v[0].x, q.x0) << what;
        EXPECT_FLOAT_EQ(v[0].y, q.y0) << what;
        EXPECT_FLOAT_EQ(v[3].x, q.x1) << what;
        EXPECT_FLOAT_EQ(v[3].y, q.y1) << what;
        EXPECT_FLOAT_EQ(v[2].u, q.u0) << what;
        EXPECT_FLOAT_EQ(v[2].v, q.v0) << what;
        EXPECT_FLOAT_EQ(v[1].u, q.u1) << what;
        EXPECT_FLOAT_EQ(v[1].v, q.v1) << what;
    }

    std::unique_ptr<pond::VideoBackend> backend_;
    RecordingRenderer recorder_;
    pond::ProgressTimer* timer_ = nullptr;
};

TEST_F(ProgressTest, StartsEmptyAndCentred) {
    EXPECT_EQ(timer_->getContentSize(), pond::Size(200, 20));
    EXPECT_EQ(timer_->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(timer_->getPercentage(), 0);
    EXPECT_TRUE(draw().empty());
    EXPECT_EQ(pond::ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTest, BarQuadsAtZeroHalfAndFull) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percentage;
        bool drawn;
        Quad quad;
    } cases[] = {
        // Left to right, as the objective bar: midpoint (0, 1), rate (1, 0).
        {"left 0", {0, 1}, {1, 0}, 0, false, {}},
        {"left 50", {0, 1}, {1, 0}, 50, true, {0, 0, 100, 20, 0, 0, 0.5f, 1}},
        {"left 100", {0, 1}, {1, 0}, 100, true, {0, 0, 200, 20, 0, 0, 1, 1}},
        // From the middle out.
        {"centre 50", {0.5f, 0.5f}, {1, 0}, 50, true, {50, 0, 150, 20, 0.25f, 0, 0.75f, 1}},
        // Bottom to top: the lower half shows the lower half of the picture.
        {"up 50", {0, 0}, {0, 1}, 50, true, {0, 0, 200, 10, 0, 0.5f, 1, 1}},
        // From the top-right corner, both axes.
        {"corner 50", {1, 1}, {1, 1}, 50, true, {100, 10, 200, 20, 0.5f, 0, 1, 0.5f}},
        {"corner 0", {1, 1}, {1, 1}, 0, false, {}},
        // An axis with rate 0 never shrinks, so at 0 % it all shows.
        {"rate 0", {0, 0}, {0, 0}, 0, true, {0, 0, 200, 20, 0, 0, 1, 1}},
        // Odd midpoints and rates: the shown length is (1 - r) + r p, split m : (1 - m)
        // around the midpoint. x: m 0.25 at 50 % shows 0.125..0.625.
        {"quarter 50", {0.25f, 0.5f}, {1, 0}, 50, true, {25, 0, 125, 20, 0.125f, 0, 0.625f, 1}},
        {"half rate 50", {0, 0}, {0.5f, 0}, 50, true, {0, 0, 150, 20, 0, 0, 0.75f, 1}},
        {"half rate 0", {0, 0}, {0.5f, 0}, 0, true, {0, 0, 100, 20, 0, 0, 0.5f, 1}},
        {"half rates 25", {1, 0}, {0.5f, 0.5f}, 25, true, {75, 0, 200, 12.5f, 0.375f, 0.375f, 1, 1}},
        {"clamped", {-3, 7}, {9, -1}, 50, true, {0, 0, 100, 20, 0, 0, 0.5f, 1}},
        {"NaN", {NAN, 1}, {1, NAN}, 50, true, {0, 0, 100, 20, 0, 0, 0.5f, 1}},
        {"tiny", {0, 1}, {1, 0}, 0.01f, true, {0, 0, 0.02f, 20, 0, 0, 0.0001f, 1}},
    };
    for (const Case& c : cases) {
        timer_->setMidpoint(c.midpoint);
        timer_->setBarChangeRate(c.rate);
        timer_->setPercentage(c.percentage);
        if (c.drawn)
            expectQuad(c.quad, c.name);
        else
            EXPECT_TRUE(draw().empty()) << c.name;
    }
}

TEST_F(ProgressTest, PercentageIsClamped) {
    const float cases[][2] = {{-5, 0}, {150, 100}, {42.5f, 42.5f}, {NAN, 0}};
    for (const auto& c : cases) {
        timer_->setPercentage(c[0]);
        EXPECT_FLOAT_EQ(timer_->getPercentage(), c[1]);
    }
}

TEST_F(ProgressTest, ShowsPartOfTheSpritesRectangleAndFollowsTheTransform) {
    timer_->getSprite()->setTextureRect(pond::Rect(100, 0, 100, 20));  // the right half of bar.png
    timer_->setSprite(timer_->getSprite());
    timer_->setMidpoint(Vec2(0, 1));
    timer_->setBarChangeRate(Vec2(1, 0));
    timer_->setPercentage(50);
    expectQuad({0, 0, 50, 20, 0.5f, 0, 0.75f, 1}, "sub-rectangle");

    // Placed at (240, 260) around its centre and drawn through its parent.
    pond::Node* parent = pond::Node::create();
    timer_->setPosition(240, 260);
    parent->addChild(timer_);
    recorder_.beginFrame();
    parent->visit(recorder_, pond::AffineTransform::identity(), 255);
    ASSERT_EQ(recorder_.quads.size(), 1u);
    EXPECT_FLOAT_EQ(recorder_.quads[0][0].x, 240 - 50);
    EXPECT_FLOAT_EQ(recorder_.quads[0][0].y, 250);
    EXPECT_FLOAT_EQ(recorder_.quads[0][3].x, 240);
}

}  // namespace
