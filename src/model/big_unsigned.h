// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lab {

// Just enough of an unbounded unsigned integer for exact conversions between decimal text and
// double: every double and every halfway point between two of them is a few hundred digits.
class BigUnsigned
{
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    // `digits` holds only '0'...'9'; empty is zero.
    static BigUnsigned from_decimal(std::string_view digits);

    void multiply(std::uint32_t factor);
    void multiply_power_of_5(std::size_t power);
    void multiply_power_of_10(std::size_t power);
    void shift_left(std::size_t bits);
    // Requires `smaller` <= *this.
    void subtract(const BigUnsigned &smaller);
    // Returns the remainder; `divisor` is not zero.
    std::uint32_t divide(std::uint32_t divisor);

    bool is_zero() const { return limbs_.empty(); }
    std::size_t bit_length() const;
    // Without leading zeros; "0" for zero.
    std::string to_decimal() const;

    friend bool operator==(const BigUnsigned &, const BigUnsigned &) = default;
    friend std::strong_ordering operator<=>(const BigUnsigned &a, const BigUnsigned &b);

private:
    void multiply_add(std::uint32_t factor, std::uint32_t addend);
    void trim();

    // Little-endian, with no zero limb at the top, so that equal values have equal vectors.
    std::vector<std::uint32_t> limbs_;
};

} // namespace lab
