// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Switches the power on at full scale in the real window and reports how much processor time the
// swing took against its wall time. A pause that spun would take all of it.
#include "plugs.h"
#include "ui/controls.h"
#include "ui/mainUnit.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

double seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TForm1 form;
    form.show();
    form.Button2Click();
    lab::test::fullScale(form);

    int swings = 0;
    double cpu = 0;
    double wall = 0;
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    QTimer::singleShot(100, &form, [&] {
        for (int i = 0; i < rounds; ++i) {
            // Up and down again: two full-scale swings.
            const double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
            const double wall0 = seconds(CLOCK_MONOTONIC);
            form.Img_vkl->click();
            form.Img_vkl->click();
            cpu += seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
            wall += seconds(CLOCK_MONOTONIC) - wall0;
            swings += 2;
        }
        application.quit();
    });
    const int code = application.exec();
    std::printf("swing_cpu: %d full-scale swings, wall %.3f s, cpu %.4f s, cpu/wall %.2f %%\n",
        swings, wall, cpu, 100.0 * cpu / wall);
    return code;
}
