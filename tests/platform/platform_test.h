// Every platform test starts from a fresh headless platform in its own
// temporary working folder.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "tests/support/temp_dir.h"

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
    void TearDown() override { headless::reset(); }

    test_support::TempDir folder;
};
