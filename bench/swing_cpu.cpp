// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Switches the power on and off at full scale in the real window and reports how much processor
// time the swings took against their wall time. A timer that spun would take all of it.
#include "plugs.h"
#include "ui/controls.h"
#include "ui/lab_window.h"
#include "ui/needle_driver.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using lab::test::control;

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
    LabWindow form;
    form.show();
    control<QPushButton>(form, "Button2")->click();
    lab::test::fullScale(form);

    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    int swings = 0;
    double cpu0 = 0;
    double wall0 = 0;
    double cpu = 0;
    double wall = 0;
    // Up and down again: two full-scale swings a round, each started when the last has ended.
    QObject::connect(form.needleDriver(), &lab::NeedleDriver::stopped, &form, [&] {
        ++swings;
        if (swings < 2 * rounds) {
            control<lab::SwitchZone>(form, "Img_vkl")->click();
            return;
        }
        cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        wall = seconds(CLOCK_MONOTONIC) - wall0;
        application.quit();
    });
    QTimer::singleShot(100, &form, [&] {
        cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
        wall0 = seconds(CLOCK_MONOTONIC);
        control<lab::SwitchZone>(form, "Img_vkl")->click();
    });
    const int code = application.exec();
    std::printf("swing_cpu: %d full-scale swings, wall %.3f s, cpu %.4f s, cpu/wall %.2f %%\n",
        swings, wall, cpu, 100.0 * cpu / wall);
    return code;
}
