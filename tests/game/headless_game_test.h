// A test on the headless platform, started as the game starts it, in a
// temporary working directory of its own.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace game_test {

class HeadlessGameTest : public testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        ASSERT_EQ(platform::startLibrary(), 0);
        platform::setTransparentColour(255, 0, 255);
        platform::drawToBackBuffer();
    }
    void TearDown() override {
        platform::endLibrary();
        headless::reset();
    }

    test_support::TempDir folder;
};

}  // namespace game_test
