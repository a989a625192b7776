# The export tab.
target_sources(vantorell_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tabs/export_tab.cpp
)
