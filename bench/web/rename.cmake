# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The lab's page for another program: cmake -DIN=… -DOUT=… -DFROM=… -DTO=… -P rename.cmake
file(READ ${IN} page)
string(REPLACE "data-program=\"${FROM}\"" "data-program=\"${TO}\"" page "${page}")
file(WRITE ${OUT} "${page}")
