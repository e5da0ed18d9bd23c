# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# CMAKE_CROSSCOMPILING_EMULATOR for the Windows build: tests/windows/wine_test.sh.in, filled in.
# Qt is found after this runs, so its folder comes from the prefix the build searches.
find_program(LAB_WINE wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(LAB_WINE wine64 wine REQUIRED)
find_program(LAB_WINESERVER wineserver64 wineserver PATHS /usr/lib/wine REQUIRED)
set(LAB_TEST_FONT_DIR /usr/share/fonts/truetype/liberation
    CACHE PATH "The fonts Qt's offscreen platform reads in the Windows tests")
include(${PROJECT_SOURCE_DIR}/packaging/windows/runtime_dlls.cmake)
find_path(lab_qt_bin Qt6Core.dll PATH_SUFFIXES bin REQUIRED)
set(lab_dll_dirs ${lab_qt_bin})
foreach(dll IN LISTS LAB_RUNTIME_DLLS)
    get_filename_component(dir ${dll} DIRECTORY)
    list(APPEND lab_dll_dirs ${dir})
endforeach()
list(REMOVE_DUPLICATES lab_dll_dirs)
set(lab_wine_path)
foreach(dir IN LISTS lab_dll_dirs)
    string(REPLACE "/" "\\\\" dir "Z:${dir}")
    list(APPEND lab_wine_path "${dir}")
endforeach()
list(JOIN lab_wine_path ";" lab_wine_path)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine_test.sh.in ${PROJECT_BINARY_DIR}/wine_test.sh @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${PROJECT_BINARY_DIR}/wine_test.sh)

# The programs of the build folder find Qt's plugins beside Qt and Qt's own texts where this
# machine keeps them, as the installed program finds both beside itself.
get_filename_component(lab_qt_prefix ${lab_qt_bin} DIRECTORY)
file(WRITE ${PROJECT_BINARY_DIR}/qt.conf
    "[Paths]\nPrefix=Z:${lab_qt_prefix}\nTranslations=Z:${LAB_QT_TRANSLATIONS}\n")
