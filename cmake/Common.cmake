# The build's own options, all here:
#   SW_WERROR    warnings are errors (CI)
#   SW_SANITIZE  AddressSanitizer + UndefinedBehaviorSanitizer (the second CI build)
#   SW_FUZZ      the libFuzzer targets of fuzz/ (clang); without it fuzz/ builds their corpus replays
option(SW_WERROR "Treat compiler warnings as errors" OFF)
option(SW_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SW_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

# One place for the language level, warnings and the strict Qt macros; every target links it.
add_library(sw_common INTERFACE)
target_compile_features(sw_common INTERFACE cxx_std_20)
target_compile_options(sw_common INTERFACE -Wall -Wextra -Wpedantic -Wold-style-cast)
target_compile_definitions(sw_common INTERFACE _GLIBCXX_ASSERTIONS)
# The strict Qt macros guard the program's own code; tests write their tables with plain literals.
add_library(sw_strict INTERFACE)
target_link_libraries(sw_strict INTERFACE sw_common)
target_compile_definitions(sw_strict INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_FOREACH)
if(SW_WERROR)
  target_compile_options(sw_common INTERFACE -Werror)
endif()
if(SW_SANITIZE)
  target_compile_options(sw_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(sw_common INTERFACE -fsanitize=address,undefined)
endif()

if(SW_FUZZ)
  target_compile_options(sw_common INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(sw_common INTERFACE -fsanitize=address,undefined)
endif()
