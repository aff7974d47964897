// The children that the tests run are judged by their sanitizer reports: a
// fault of the program's own fails its status, whichever library made the
// memory it lost; memory that a library keeps from its start-up does not.
// Proved on a program with each kind of fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/sanitizer_report.h"
#ifdef VESK_VIRTUAL_SCREEN
#include "tests/sdl/virtual_screen.h"
#endif

namespace {

struct FaultCase {
    const char* fault;
    int expectedStatus;
};

class ChildFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ChildFault, FailsTheStatusOnlyForTheProgramsOwnFaults) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "built without the sanitizers: nothing reports a leak";
#endif
    const FaultCase& check = GetParam();
    const test_support::Finished run = test_support::runProgram(
        {VESK_LEAKY_PROGRAM, check.fault, VESK_LEAKY_MODULE}, {}, {}, 60000);
    EXPECT_EQ(run.status, check.expectedStatus) << run.errors;
    EXPECT_EQ(test_support::reportsOwnFault(run.errors), check.expectedStatus != 0) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ChildFault,
    ::testing::Values(FaultCase{"none", 0}, FaultCase{"own", test_support::SanitizerFaultStatus},
                      FaultCase{"own-vector", test_support::SanitizerFaultStatus},
                      FaultCase{"overrun", test_support::SanitizerFaultStatus},
                      FaultCase{"unloaded-module", test_support::SanitizerFaultStatus},
                      FaultCase{"library-object", test_support::SanitizerFaultStatus},
                      FaultCase{"sdl-surface", test_support::SanitizerFaultStatus},
                      FaultCase{"library-start-up", 0}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        std::string name = info.param.fault;
        for (char& c : name) {
            if (c == '-') c = '_';
        }
        return name;
    });

// The library's start-up memory must really be reported, or the case above
// proves nothing: the report is there, only judged not the program's. SDL
// keeps it where it reaches a D-Bus, which libdbus starts through the X
// display.
TEST(ChildFault, LibraryStartUpMemoryIsReportedButNotCounted) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "built without the sanitizers: nothing reports a leak";
#endif
    std::vector<std::string> environment;
#ifdef VESK_VIRTUAL_SCREEN
    sdl_test::VirtualScreen screen;
    ASSERT_TRUE(screen.start(640, 480));
    environment.push_back("DISPLAY=" + screen.name());
#endif
    test_support::ChildProcess program;
    ASSERT_TRUE(
        program.start({VESK_LEAKY_PROGRAM, "library-start-up", VESK_LEAKY_MODULE}, environment));
    program.closeInput();
    std::string output;
    std::string errors;
    ASSERT_TRUE(program.readToEnd(&output, &errors, 60000));
    EXPECT_EQ(program.waitForExit(60000), 0) << errors;
    if (errors.find("ERROR: LeakSanitizer") == std::string::npos) {
        GTEST_SKIP() << "SDL kept nothing from its start on this machine";
    }
    EXPECT_FALSE(test_support::reportsOwnFault(errors)) << errors;
}

}  // namespace
