# Translation cache, online translator and their HTTP transport.
find_package(CURL REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(OpenSSL REQUIRED)

target_sources(vantorell_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cache_document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cache_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cache_file_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cache_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cache_merge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_transport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_fast_scan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/md5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/online_translator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translate_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translate_result.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translate_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translation_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translation_jobs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wait_clock.cpp
)
target_link_libraries(vantorell_core PUBLIC CURL::libcurl LibXml2::LibXml2 OpenSSL::Crypto)
