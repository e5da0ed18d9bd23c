// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// calc.exe for the test under Wine, which has none: notes how many arguments it got in
// C:\lab-calculator-ran.txt and ends.
#include <cstdio>

int main(int argc, char *argv[])
{
    static_cast<void>(argv);
    std::FILE *note = std::fopen("C:\\lab-calculator-ran.txt", "w");
    if (note == nullptr)
        return 1;
    std::fprintf(note, "%d\n", argc - 1);
    return std::fclose(note) == 0 ? 0 : 1;
}
