// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/circuit.h"

#include <QTest>

namespace lab {

// A task in a failed comparison, as the pupil knows it.
inline char *toString(Task task)
{
    return qstrdup(QByteArray("task ").append(QByteArray::number(task_number(task))).constData());
}

} // namespace lab

namespace lab::test {

// A data row for a task, named after it, with the task in its first column: the tests of every
// task go over the task tables rather than over numbers of their own.
inline QTestData &taskRow(Task task)
{
    return QTest::addRow("task %d", task_number(task)) << task;
}

} // namespace lab::test
