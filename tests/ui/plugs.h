// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/controls.h"
#include "ui/lab_window.h"
#include "window_test.h"

#include <initializer_list>

namespace lab::test {

// Inserts plugs as the pupil's clicks do: each box checked, then its handler run.
inline void insertPlugs(LabWindow &form, std::initializer_list<int> plugs)
{
    for (const int plug : plugs) {
        lab::PlugBox *box = plugBox(form, lab::all_plugs[static_cast<std::size_t>(plug - 1)]);
        box->setChecked(true);
        emit box->operated();
    }
}

// Plugs 2, 3 and 4 leave 1 ohm: the full-scale swing, long enough to be interrupted.
inline void fullScale(LabWindow &form)
{
    insertPlugs(form, {2, 3, 4});
}

} // namespace lab::test
