# Tests of the translation cache and the online translator (against a loopback stand-in).
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

target_sources(core_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bulk_translate_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cache_document_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cache_key_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/online_translator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translate_page_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translation_cache_test.cpp
)
target_link_libraries(core_tests PRIVATE PkgConfig::HTTPLIB)
