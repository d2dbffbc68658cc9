# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# Project-wide compiler settings shared by every target of our own code.

option(LUMATIK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(LUMATIK_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(LUMATIK_FUZZ_COVERAGE "With LUMATIK_FUZZ: measure line coverage instead of looking for faults" OFF)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(LUMATIK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(LUMATIK_FUZZ AND LUMATIK_FUZZ_COVERAGE)
  # Source-based coverage of every library of ours; the sanitizers stay out, they find faults, not lines.
  add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
  add_link_options(-fprofile-instr-generate)
elseif(LUMATIK_FUZZ)
  # Coverage feedback from every library of ours, not only from the fuzz entry points.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings are errors for our own code only; call this on every target we write.
function(lumatik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers -Werror)
  # g++ 12's optimiser reports std::optional members as maybe-uninitialized and std::string concatenations as
  # overlapping copies (restrict), both falsely; those two stay warnings off.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized -Wno-restrict)
  endif()
endfunction()

# Where the runnable program and the game modules land (fixed places other scripts rely on).
set(LUMATIK_APP_DIR ${CMAKE_BINARY_DIR}/app)
set(LUMATIK_MODULE_DIR ${CMAKE_BINARY_DIR}/modules)
file(MAKE_DIRECTORY ${LUMATIK_APP_DIR} ${LUMATIK_MODULE_DIR})
