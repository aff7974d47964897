// The children that the tests run are judged by their sanitizer reports: a
// fault of the program's own fails its status, memory that a library keeps
// does not. Proved on a program with each kind of fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/sanitizer_report.h"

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
                      FaultCase{"unloaded-module", 0}, FaultCase{"system-library", 0}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        std::string name = info.param.fault;
        for (char& c : name) {
            if (c == '-') c = '_';
        }
        return name;
    });

// The library's leak must really be reported, or the case above proves
// nothing: the report is there, only judged not the program's.
TEST(ChildFault, LibraryLeaksAreReportedButNotCounted) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "built without the sanitizers: nothing reports a leak";
#endif
    for (const char* fault : {"unloaded-module", "system-library"}) {
        const test_support::Finished run =
            test_support::runProgram({VESK_LEAKY_PROGRAM, fault, VESK_LEAKY_MODULE}, {}, {}, 60000);
        EXPECT_NE(run.errors.find("ERROR: LeakSanitizer"), std::string::npos) << fault << ":\n"
                                                                              << run.errors;
        EXPECT_FALSE(test_support::reportsOwnFault(run.errors)) << fault << ":\n" << run.errors;
    }
}

}  // namespace
