// The window host numbers pointers as a phone numbers fingers: the game follows only
// finger 0, so the first pointer down must be 0 whatever id the device gives it.
#include <gtest/gtest.h>

#include "desktop/pointer_ids.h"

namespace {

using host::PointerIds;

TEST(PointerIds, FirstDownIsZeroAndFreedIdsAreReusedLowestFirst) {
    PointerIds ids;
    const PointerIds::Key a{7, 81234567890LL}, b{7, 5}, c{7, 99}, mouse{-1, 0};
    EXPECT_EQ(ids.down(a), 0);  // a large device id still becomes finger 0
    EXPECT_EQ(ids.down(b), 1);
    EXPECT_EQ(ids.down(a), 0);  // a repeated down keeps its id
    EXPECT_EQ(ids.find(b), 1);
    EXPECT_EQ(ids.up(a), 0);
    EXPECT_EQ(ids.find(a), -1);
    EXPECT_EQ(ids.down(c), 0);      // the lowest free id
    EXPECT_EQ(ids.down(mouse), 2);  // the mouse is one more pointer
    EXPECT_EQ(ids.up(b), 1);
    EXPECT_EQ(ids.up(b), -1);  // not down any more
    EXPECT_EQ(ids.up(mouse), 2);
    EXPECT_EQ(ids.up(c), 0);
    EXPECT_EQ(ids.down(PointerIds::Key{8, 5}), 0);  // same finger number, other device
    EXPECT_EQ(ids.find(b), -1);
}

}  // namespace
