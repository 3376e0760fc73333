# The build's own options, all here:
#   SW_WERROR    warnings are errors (CI)
#   SW_SANITIZE  AddressSanitizer + UndefinedBehaviorSanitizer (the second CI build)
#   SW_FUZZ      the libFuzzer targets of fuzz/ (clang); without it fuzz/ builds their corpus replays
#   SW_HARDEN    Debian's hardening flags in optimised builds (on by default; the release and the package)
option(SW_WERROR "Treat compiler warnings as errors" OFF)
option(SW_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SW_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(SW_HARDEN "Build optimised configurations with Debian's hardening flags (dpkg-buildflags)" ON)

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

# Debian's hardening, as dpkg-buildflags gives it with hardening=+all (on Debian 12: fortified calls,
# the strong stack protector, format checks, relro and immediate binding; the compiler makes PIE by
# default): the flags that hardening=+all adds to hardening=-all, for every optimised build. A Debug
# build (the sanitizer build) leaves them out, as fortified calls need optimisation.
find_program(SW_DPKG_BUILDFLAGS dpkg-buildflags)
if(SW_HARDEN AND SW_DPKG_BUILDFLAGS AND NOT SW_FUZZ)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    foreach(setting +all -all)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${setting}
                              ${SW_DPKG_BUILDFLAGS} --get ${kind}
                      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
      separate_arguments(sw_${kind}${setting} UNIX_COMMAND "${flags}")
    endforeach()
    set(sw_hardening_${kind} ${sw_${kind}+all})
    list(REMOVE_ITEM sw_hardening_${kind} ${sw_${kind}-all})
  endforeach()
  set(sw_optimised "$<NOT:$<CONFIG:Debug>>")
  target_compile_options(sw_common INTERFACE
    "$<${sw_optimised}:${sw_hardening_CPPFLAGS};${sw_hardening_CXXFLAGS}>")
  target_link_options(sw_common INTERFACE "$<${sw_optimised}:${sw_hardening_LDFLAGS}>")
  message(STATUS "Hardening (not in Debug builds): ${sw_hardening_CPPFLAGS} ${sw_hardening_CXXFLAGS} ${sw_hardening_LDFLAGS}")
elseif(SW_HARDEN AND NOT SW_FUZZ)
  message(STATUS "Hardening: dpkg-buildflags not found, building without Debian's hardening flags")
endif()

if(SW_FUZZ)
  target_compile_options(sw_common INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(sw_common INTERFACE -fsanitize=address,undefined)
endif()
