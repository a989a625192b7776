/*
 * Runs every GUI test offscreen unless a platform is already set, with one Qt application and an
 * isolated test environment.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/isolated_environment.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ::testing::AddGlobalTestEnvironment(new vantorell::testing::IsolatedEnvironment);
    return RUN_ALL_TESTS();
}
