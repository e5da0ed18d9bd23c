# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# 64-bit Windows with Debian's MinGW-w64 (the POSIX thread model, which std::thread needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(lab_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${lab_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${lab_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${lab_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${lab_mingw})
# Programs run on this machine; libraries and headers are the target's only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
