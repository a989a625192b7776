#pragma once
// The program writes to the home folder and the current folder: every test binary points both
// at fresh temporary folders for its whole run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/temp_dir.h"

namespace vantorell::testing {

class IsolatedEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        home_ = std::make_unique<TempDir>();
        work_ = std::make_unique<TempDir>();
        setenv("HOME", home_->path().c_str(), 1);
        std::filesystem::current_path(work_->path());
    }
    void TearDown() override {
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        work_.reset();
        home_.reset();
    }

private:
    std::unique_ptr<TempDir> home_;
    std::unique_ptr<TempDir> work_;
};

}  // namespace vantorell::testing
