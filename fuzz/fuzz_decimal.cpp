// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "decimal_oracle.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A mismatch aborts inside this call, so reaching the return means every check agreed.
    lab::fuzz::check_decimal(data, size);
    return 0;
}
