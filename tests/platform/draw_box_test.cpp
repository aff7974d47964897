#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"

TEST(DrawBox, Smoke) {
    headless::reset();
    platform::drawBox(0, 0, 2, 2, 0xFFFF, 1);
    EXPECT_EQ(headless::pixel(1, 1), 0xFFFF);
}
