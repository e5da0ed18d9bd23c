// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/bench.h"

#include <QList>

namespace lab::test {

// Plugs 2, 3 and 4: 1 ohm, the needle's full scale of 200 px.
inline QList<Plug> fullScalePlugs()
{
    return {Plug::second, Plug::third, Plug::fourth};
}

// Puts in exactly these plugs, the others out.
inline void setPlugs(Bench &bench, const QList<Plug> &plugs)
{
    for (const Plug plug : all_plugs)
        bench.set_plug(plug, plugs.contains(plug));
}

} // namespace lab::test
