# Tests of the export tab.
target_sources(gui_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/export_tab_test.cpp)
