// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Carries the rasters made at build time (see CMakeLists.txt); linking it is all it takes.
