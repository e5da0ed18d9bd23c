// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/answer_check.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(lab::Verdict)

namespace lab {

// Lets QCOMPARE name the verdicts when they differ.
inline char *toString(Verdict verdict)
{
    switch (verdict) {
    case Verdict::correct: return qstrdup("correct");
    case Verdict::wrong: return qstrdup("wrong");
    case Verdict::no_current: return qstrdup("no_current");
    case Verdict::needle_moving: return qstrdup("needle_moving");
    case Verdict::unreadable: return qstrdup("unreadable");
    case Verdict::too_fine: return qstrdup("too_fine");
    }
    return qstrdup("?");
}

} // namespace lab
