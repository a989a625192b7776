# Tests of the direct-text injection run and its windows.
target_sources(gui_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/injection_test.cpp)
