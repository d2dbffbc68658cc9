# SPDX-FileCopyrightText: 2026 The Lumatik developers
# SPDX-License-Identifier: MIT

# The game list of the build (cmake/games.cmake) and what hangs on it: the module folders, the generated
# header that hands the list to tests and benchmarks, and the dependencies on every game's module and package.

set(LUMATIK_GAMES)
set(LUMATIK_GAME_SOURCE_LINES)

# lumatik_game(NAME SEGMENTS N [AUTOMATIC]): one game of the build.
function(lumatik_game name)
  cmake_parse_arguments(PARSE_ARGV 1 game "AUTOMATIC" "SEGMENTS" "")
  if(NOT name MATCHES "^[a-z][a-z0-9]*$" OR NOT game_SEGMENTS MATCHES "^[1-9][0-9]*$" OR game_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "cmake/games.cmake: lumatik_game(${name} ${ARGN}) is not NAME SEGMENTS N [AUTOMATIC]")
  endif()
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/modules/${name}/CMakeLists.txt)
    message(FATAL_ERROR "cmake/games.cmake: the game ${name} has no modules/${name}/CMakeLists.txt")
  endif()
  if(game_AUTOMATIC)
    set(automatic true)
  else()
    set(automatic false)
  endif()
  set(LUMATIK_GAMES ${LUMATIK_GAMES} ${name} PARENT_SCOPE)
  set(LUMATIK_GAME_SOURCE_LINES ${LUMATIK_GAME_SOURCE_LINES}
      "    {\"${name}\", \"${name}_game\", ${game_SEGMENTS}, ${automatic}},\n" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/games.cmake)

# The list for C++: #include "build_games.h" after linking lk_game_list.
string(JOIN "" LUMATIK_GAME_ROWS ${LUMATIK_GAME_SOURCE_LINES})
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_games.h.in ${CMAKE_BINARY_DIR}/generated/build_games.h @ONLY)
add_library(lk_game_list INTERFACE)
target_include_directories(lk_game_list INTERFACE ${CMAKE_BINARY_DIR}/generated)

# The module folders, for the root's list of parts.
list(TRANSFORM LUMATIK_GAMES PREPEND modules/ OUTPUT_VARIABLE LUMATIK_GAME_FOLDERS)

# lumatik_needs_game_modules(TARGET): TARGET runs after every game module of the build is built.
function(lumatik_needs_game_modules target)
  foreach(game IN LISTS LUMATIK_GAMES)
    if(TARGET ${game}_game)
      add_dependencies(${target} ${game}_game)
    endif()
  endforeach()
endfunction()

# lumatik_needs_packages(TARGET): TARGET runs after the base packages and every game's package are built.
function(lumatik_needs_packages target)
  set(packages package_base package_german)
  foreach(game IN LISTS LUMATIK_GAMES)
    list(APPEND packages package_games_${game})
  endforeach()
  foreach(package IN LISTS packages)
    if(TARGET ${package})
      add_dependencies(${target} ${package})
    endif()
  endforeach()
endfunction()
