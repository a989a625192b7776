# Warning flags for our own targets only; third-party code gets none.
function(vantorell_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                         -Wno-missing-field-initializers -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
  if(VANTORELL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
