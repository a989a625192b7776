#include <gtest/gtest.h>

#include "support/isolated_environment.h"

// Every test runs inside the isolated environment registered before RUN_ALL_TESTS.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new vantorell::testing::IsolatedEnvironment);
    return RUN_ALL_TESTS();
}
