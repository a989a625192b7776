#pragma once
// One loopback translation service for the whole GUI test program: the program's translator
// reads the service address once, at its first use.

#include <cstdlib>

#include "translate/fake_translate_service.h"

namespace vantorell::testing {

inline FakeTranslateService& loopback_service() {
    static FakeTranslateService* service = [] {
        auto* created = new FakeTranslateService();
        setenv("VANTORELL_TRANSLATE_URL", created->address().c_str(), 1);
        return created;
    }();
    return *service;
}

}  // namespace vantorell::testing
