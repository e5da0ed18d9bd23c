// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/big_unsigned.h"

#include <bit>

namespace lab {

namespace {

// Does exact arithmetic on unsigned integers of unbounded size, held as 32-bit limbs with the
// lowest first. Products, differences and quotients are formed limb by limb in 64-bit
// intermediates, with a carry, borrow or remainder handed to the next limb. Multiplication ends up
// in multiply_add(), while powers of two are left to shift_left(). Zero is the empty vector and a
// top limb is never zero: is_zero(), bit_length() and the comparisons rely on that, so operations
// that can clear the top limb finish with trim().
constexpr int limb_bits = 32;

// The largest powers that fit a limb, to take as many digits or factors as possible per pass.
constexpr std::uint32_t ten_to_9 = 1'000'000'000;
constexpr std::size_t digits_per_limb = 9;
// This is 5^13; 5^14 is 6,103,515,625, beyond the 4,294,967,295 a limb can hold.
constexpr std::uint32_t five_to_13 = 1'220'703'125;
constexpr std::size_t fives_per_limb = 13;

} // namespace

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    // Stopping as soon as the rest is zero leaves no zero limb on top, and no limb at all for
    // zero. 2^32 becomes the limbs 0, 1.
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= limb_bits;
    }
}

BigUnsigned BigUnsigned::from_decimal(std::string_view digits)
{
    BigUnsigned result;
    result.limbs_.reserve(digits.size() / digits_per_limb + 1);
    // The first chunk takes the odd digits, so that every later one is a whole limb's worth.
    std::size_t chunk = digits.size() % digits_per_limb;
    // A length that is a multiple of nine starts with a full chunk instead of an empty pass.
    // Twenty digits split into 2, 9 and 9.
    if (chunk == 0)
        chunk = digits_per_limb;
    std::size_t i = 0;
    while (i < digits.size()) {
        std::uint32_t factor = 1;
        std::uint32_t value = 0;
        for (const std::size_t end = i + chunk; i < end; ++i) {
            factor *= 10;
            value = value * 10 + static_cast<std::uint32_t>(digits[i] - '0');
        }
        // Makes room for the chunk's digits and adds them: "1234567890" gives 1, then 1 * 10^9 +
        // 234567890. Leading zeros add no limb.
        result.multiply_add(factor, value);
        chunk = digits_per_limb;
    }
    return result;
}

void BigUnsigned::multiply_add(std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint32_t &limb : limbs_) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is still below 2^64, and the carry out fits
        // one limb again, so a single push after the loop is enough.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> limb_bits;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    trim(); // a zero factor
}

void BigUnsigned::multiply(std::uint32_t factor)
{
    multiply_add(factor, 0);
}

void BigUnsigned::multiply_power_of_5(std::size_t power)
{
    for (; power >= fives_per_limb; power -= fives_per_limb)
        multiply(five_to_13);
    // At most twelve factors remain, and 5^12 fits a limb. A power of 30 takes two passes of 5^13
    // and one of 625.
    std::uint32_t rest = 1;
    for (; power > 0; --power)
        rest *= 5;
    if (rest != 1)
        multiply(rest);
}

void BigUnsigned::multiply_power_of_10(std::size_t power)
{
    // 10^n is 5^n * 2^n, so the twos cost only a shift.
    multiply_power_of_5(power);
    shift_left(power);
}

void BigUnsigned::shift_left(std::size_t bits)
{
    // Zero must stay empty: the insertion below would give it zero limbs.
    if (limbs_.empty())
        return;
    const std::size_t whole = bits / limb_bits;
    const auto part = static_cast<int>(bits % limb_bits);
    // With part at 0 the carry would need a shift by all 32 bits, which is undefined.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t &limb : limbs_) {
            const std::uint32_t next = limb >> (limb_bits - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    // Whole limbs go in last, so the loop above doesn't walk them. A shift by 70 is 6 bits and two
    // limbs.
    limbs_.insert(limbs_.begin(), whole, 0);
}

void BigUnsigned::subtract(const BigUnsigned &smaller)
{
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        if (i >= smaller.limbs_.size() && borrow == 0)
            break;
        // Needs 64 bits: a borrow on top of a limb of 2^32 - 1 makes 2^32.
        const std::uint64_t take = std::uint64_t{borrow}
            + (i < smaller.limbs_.size() ? smaller.limbs_[i] : std::uint32_t{0});
        // Must be decided before the next line overwrites the limb.
        borrow = limbs_[i] < take ? 1 : 0;
        limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - take);
    }
    trim();
}

std::uint32_t BigUnsigned::divide(std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
        // The remainder is below the divisor, so the quotient of this step fits a limb.
        const std::uint64_t dividend = (remainder << limb_bits) | *it;
        *it = static_cast<std::uint32_t>(dividend / divisor);
        remainder = dividend % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
}

std::size_t BigUnsigned::bit_length() const
{
    if (limbs_.empty())
        return 0;
    return (limbs_.size() - 1) * limb_bits
        + static_cast<std::size_t>(std::bit_width(limbs_.back()));
}

std::string BigUnsigned::to_decimal() const
{
    if (limbs_.empty())
        return "0";
    // Nine digits a division, collected from the lowest; every chunk but the top one keeps its
    // leading zeros.
    BigUnsigned rest = *this;
    std::string reversed;
    reversed.reserve(limbs_.size() * 10);
    while (!rest.is_zero()) {
        std::uint32_t chunk = rest.divide(ten_to_9);
        for (std::size_t i = 0; i < digits_per_limb; ++i) {
            reversed += static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    // The zeros that pad the top chunk are at the end here. 1000000007 is collected as "700000000"
    // and "100000000", cut to "7000000001" and read backwards.
    reversed.erase(reversed.find_last_not_of('0') + 1);
    return {reversed.rbegin(), reversed.rend()};
}

std::strong_ordering operator<=>(const BigUnsigned &a, const BigUnsigned &b)
{
    // With no zero limbs on top, more limbs mean a larger number; at equal length the highest
    // differing limb decides.
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
}

void BigUnsigned::trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

} // namespace lab
