// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/controls.h"
#include "ui/mainUnit.h"

#include <initializer_list>

namespace lab::test {

// Inserts plugs as the pupil's clicks do: each box checked, then its handler run.
inline void insertPlugs(TForm1 &form, std::initializer_list<int> plugs)
{
    lab::PlugBox *boxes[] = {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4};
    for (const int plug : plugs) {
        lab::PlugBox *box = boxes[plug - 1];
        box->setChecked(true);
        emit box->operated();
    }
}

// Plugs 2, 3 and 4 leave 1 ohm: the full-scale swing, long enough to be interrupted.
inline void fullScale(TForm1 &form)
{
    insertPlugs(form, {2, 3, 4});
}

} // namespace lab::test
