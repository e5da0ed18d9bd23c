# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The lint tests' checks on every file the build compiles (the dev preset): clang-tidy with
# .clang-tidy, and clazy with clazy_checks when clazy is the compiler, in the project's files
# and headers, never in Qt's or in what moc and rcc generate (lint.sh). As warnings: the remark
# shows beside the compiler's, and the build goes on.
find_program(LAB_CLANG_TIDY clang-tidy)
if(NOT LAB_CLANG_TIDY)
    message(FATAL_ERROR "LAB_LINT_WHILE_BUILDING needs clang-tidy (scripts/lab deps installs it)")
endif()
file(REAL_PATH "${PROJECT_SOURCE_DIR}" lab_sources)
set(lab_own "^${lab_sources}/(src|tests|bench|fuzz|packaging)/")
# CMake gives clang-tidy every file a target compiles, moc's and rcc's among them: the wrapper
# passes over those under the build folder, as lint.sh does.
set(CMAKE_CXX_CLANG_TIDY bash ${CMAKE_CURRENT_LIST_DIR}/tidy_own.sh ${CMAKE_BINARY_DIR}
    ${LAB_CLANG_TIDY} --quiet --header-filter=${lab_own} --warnings-as-errors=-*)

get_filename_component(lab_compiler "${CMAKE_CXX_COMPILER}" NAME)
if(lab_compiler STREQUAL "clazy")
    # clazy reads its checks and filters from the environment, which the launcher sets for each
    # compiler run; moc's files are under *_autogen/, rcc's under .rcc/.
    file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/clazy_checks lab_clazy_checks REGEX "^[ \t]*[^# \t]")
    list(JOIN lab_clazy_checks "," lab_clazy_checks)
    string(REGEX REPLACE "[ \t]" "" lab_clazy_checks "${lab_clazy_checks}")
    set(CMAKE_CXX_COMPILER_LAUNCHER env CLAZY_CHECKS=${lab_clazy_checks}
        "CLAZY_IGNORE_DIRS=(_autogen|\\.rcc)/" CLAZY_HEADER_FILTER=${lab_own})
else()
    message(STATUS "Not compiled by clazy but ${CMAKE_CXX_COMPILER}: clang-tidy alone lints")
endif()
