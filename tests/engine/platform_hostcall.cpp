// Host calls: the JNI signature built from the C++ argument types, the desktop recorder
// (every call kept, answers as set, a catalogue that makes unknown methods missing), and
// the engine's uniform random numbers.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pond/hostcall.h"
#include "pond/log.h"
#include "pond/random.h"

namespace {

// Installs a fresh recorder as the program's host, so that calls made through callStaticVoid and
// callStaticBool can be read back and given answers. Ownership passes to setHostCalls while
// recorder_ stays as a plain pointer, which is good only until another host is installed. TearDown
// installs a new one by passing null, so answers and known methods do not reach the next test.
class HostCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = std::make_unique<pond::HostCallRecorder>();
        // Taken before the move, after which r is empty.
        recorder_ = r.get();
        pond::setHostCalls(std::move(r));
        pond::setLogQuiet(true);
        pond::setLogCapture([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        pond::setLogCapture(nullptr);
        pond::setLogQuiet(false);
        pond::setHostCalls(nullptr);
    }
    // Looks for the text anywhere within a line, so a test need not know what the log puts around
    // it.
    bool logged(const std::string& text) const {
        for (const std::string& l : log_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    pond::HostCallRecorder* recorder_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(HostCallTest, SignatureFollowsTheArgumentTypes) {
    pond::callStaticVoid("a/B", "none");
    pond::callStaticVoid("a/B", "text", std::string("s"));
    pond::callStaticVoid("a/B", "literal", "c");
    pond::callStaticVoid("a/B", "rect", 1, 2, 3, 4);
    // The signature lists the arguments in order and then the return type: bool Z, float F, a
    // literal as a Java string, int I, and Z again for callStaticBool.
    pond::callStaticBool("a/B", "mixed", true, 2.5f, "x", -7);
    const std::vector<std::string> expected = {"()V", "(Ljava/lang/String;)V", "(Ljava/lang/String;)V",
                                               "(IIII)V", "(ZFLjava/lang/String;I)Z"};
    const auto calls = recorder_->calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].signature, expected[i]) << calls[i].method;
    EXPECT_EQ(calls[4].args, (std::vector<pond::HostArg>{pond::HostArg::of(true), pond::HostArg::of(2.5f),
                                                         pond::HostArg::of("x"), pond::HostArg::of(-7)}));
    EXPECT_EQ(calls[4].ret, pond::HostReturn::Bool);
    // A null C string is turned into an empty one, so the recorder has no null text to deal with.
    EXPECT_EQ(pond::HostArg::of(static_cast<const char*>(nullptr)).s, "");
}

TEST_F(HostCallTest, RecorderAnswersPerClassAndKeepsEveryCall) {
    EXPECT_FALSE(pond::callStaticBool("a/Admob", "HasVideoAd"));  // false until set
    recorder_->setAnswer("a/Admob", "HasVideoAd", true);
    EXPECT_TRUE(pond::callStaticBool("a/Admob", "HasVideoAd"));
    // The answer was set for a/Admob only; the same method name on another class keeps the default
    // of false.
    EXPECT_FALSE(pond::callStaticBool("a/FB", "HasVideoAd"));
    recorder_->setAnswer("a/Admob", "HasVideoAd", false);
    EXPECT_FALSE(pond::callStaticBool("a/Admob", "HasVideoAd"));

    // The four are the calls made so far in this test; setting an answer is not a call. One more
    // call below brings the full list to five.
    EXPECT_EQ(recorder_->takeNewCalls().size(), 4u);
    pond::callStaticVoid("a/FB", "ShowVideoAd");
    const auto fresh = recorder_->takeNewCalls();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].className + "." + fresh[0].method, "a/FB.ShowVideoAd");
    EXPECT_TRUE(recorder_->takeNewCalls().empty());
    EXPECT_EQ(recorder_->calls().size(), 5u);  // taking does not forget
}

TEST_F(HostCallTest, CatalogueMakesUnknownMethodsMissing) {
    // The earlier tests give answers without declaring any method. Once methods are declared, a
    // call must match class, name and signature to be found.
    recorder_->addKnownMethod("a/FB", "HasBanner", "()Z");
    recorder_->addKnownMethod("a/FB", "ShowBanner", "()V");
    recorder_->setAnswer("a/FB", "HasBanner", true);
    // An answer for the misspelt name is set on purpose: the call below must still read false, so
    // the catalogue counts before the answers.
    recorder_->setAnswer("a/FB", "HasBannr", true);

    EXPECT_TRUE(pond::callStaticBool("a/FB", "HasBanner"));
    // A misspelt name, a wrong signature, another class: logged, ignored, read false.
    EXPECT_FALSE(pond::callStaticBool("a/FB", "HasBannr"));
    // The name is known but the int argument makes the signature (I)V, and only ()V was declared.
    pond::callStaticVoid("a/FB", "ShowBanner", 1);
    pond::callStaticVoid("a/Nope", "ShowBanner");
    EXPECT_TRUE(logged("host call: no method a/FB.HasBannr()Z"));
    EXPECT_TRUE(logged("host call: no method a/FB.ShowBanner(I)V"));
    EXPECT_TRUE(logged("host call: no method a/Nope.ShowBanner()V"));
    // Calls that match nothing are still recorded, with found set to false.
    const auto calls = recorder_->calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_TRUE(calls[0].found);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(calls[i].found) << i;

    EXPECT_TRUE(recorder_->hasStaticMethod("a/FB", "ShowBanner", "()V"));
    EXPECT_FALSE(recorder_->hasStaticMethod("a/FB", "ShowBanner", "(I)V"));
}

TEST_F(HostCallTest, NullInstallsAFreshRecorder) {
    pond::callStaticVoid("a/B", "x");
    // Replaces the recorder that recorder_ points to, so the test uses hostCallRecorder() from
    // here on.
    pond::setHostCalls(nullptr);
    ASSERT_NE(pond::hostCallRecorder(), nullptr);
    EXPECT_TRUE(pond::hostCallRecorder()->calls().empty());
}

TEST(EngineRandom, SameSeedSameDrawsAndBoundsInclusive) {
    pond::seedRandom(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(pond::randomInt(0, 1000));
    pond::seedRandom(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(pond::randomInt(0, 1000), first[std::size_t(i)]);

    struct Case {
        int lo, hi;
    };
    // Besides ordinary ranges: a single value, bounds in the wrong order (7 and 2 must give 7),
    // the full int range, whose width does not fit in an int, and a range ending at INT_MAX, where
    // adding one to the upper bound would overflow.
    for (Case c : {Case{0, 1}, Case{-3, 3}, Case{5, 5}, Case{7, 2}, Case{INT_MIN, INT_MAX},
                   Case{INT_MAX - 1, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        std::map<int, int> seen;
        // With 400 draws the widest small range, seven values, misses a given end with a chance of
        // (6/7)^400, practically zero, and the seed above makes the outcome repeatable.
        for (int i = 0; i < 400; ++i) {
            const int v = pond::randomInt(c.lo, c.hi);
            if (c.hi <= c.lo) {
                ASSERT_EQ(v, c.lo);
            } else {
                ASSERT_GE(v, c.lo);
                ASSERT_LE(v, c.hi);
            }
            ++seen[v];
        }
        // Small ranges: both ends come up.
        if (c.hi > c.lo && int64_t(c.hi) - c.lo < 10) {
            EXPECT_TRUE(seen.count(c.lo));
            EXPECT_TRUE(seen.count(c.hi));
        }
    }
    for (int i = 0; i < 1000; ++i) {
        const double u = pond::randomUnit();
        ASSERT_GE(u, 0.0);
        // The upper end is excluded, so scaling code may rely on never getting exactly 1.
        ASSERT_LT(u, 1.0);
    }
}

TEST(EngineRandom, TenValuesComeUpEquallyOften) {
    // A fixed seed gives the same counts on each run, so the statistical limit cannot fail now and
    // then by chance.
    pond::seedRandom(7);
    constexpr int kDraws = 100000;
    int counts[10] = {};
    for (int i = 0; i < kDraws; ++i) ++counts[pond::randomInt(0, 9)];
    // Chi-square with 9 degrees of freedom: 27.9 is the 0.999 quantile.
    double chi = 0;
    // Each value is expected 10000 times. A count of 10100 adds 100 * 100 / 10000 = 1 to the sum;
    // ten counts that are each off by 167 add up to about 27.89, just under the limit.
    for (int c : counts) chi += (c - kDraws / 10.0) * (c - kDraws / 10.0) / (kDraws / 10.0);
    EXPECT_LT(chi, 27.9);
}

}  // namespace
