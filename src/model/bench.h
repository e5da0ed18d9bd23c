// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/answer_check.h"
#include "model/circuit.h"
#include "model/conclusion.h"
#include "model/readings.h"
#include "model/swing.h"

#include <array>
#include <optional>
#include <string>

namespace lab {

// What one action of the pupil changed beyond what it was asked to do, for the window to say.
struct Changes
{
    bool refused = false;       // the fourth plug: the box keeps at least one resistor
    bool switched_off = false;  // the action opened the switch, which was closed
    bool resistance = false;    // the box's resistance is another
    bool answers_reset = false; // the typed answers and their verdict are gone
};

// A check of the answers, and whether it filled the table's first full row, after which the
// pupil draws the conclusion.
struct Checked
{
    Judgement judgement;
    bool conclusion_opened = false;
};

// The checks of one task's answers that came to a verdict, and how many of them were wrong.
struct Tally
{
    int checks = 0;
    int wrong = 0;

    friend bool operator==(Tally, Tally) = default;
};

// The whole lab, free of any window: the task, the plugs, the switch, the needle, the pupil's
// answers, the readings judged right, the checks made and the conclusion the pupil chose. The
// window shows this state and forwards the pupil's input as the calls below; every rule of the lab
// is here.
class Bench
{
public:
    Task task() const { return m_task; }
    bool switch_on() const { return m_switch_on; }
    const Plugs &plugs() const { return m_plugs; }
    bool plug(Plug plug) const { return inserted(m_plugs, plug); }
    // Box resistance in ohms, 1 to 10.
    int resistance() const { return m_ohms; }
    // How far the needle swings from zero for this resistance, in pixels.
    int deflection() const { return deflection_for(m_ohms); }

    // Where the needle stands, in pixels right of its zero (below zero at the end of a fall).
    int needle_offset() const { return m_needle_offset; }
    // Where it comes to rest: at the deflection with the switch closed, else at zero.
    int needle_rest() const { return m_switch_on ? deflection() : 0; }
    bool needle_moving() const { return !m_swing.done(); }
    Meter meter() const;

    const std::string &answer(Answer answer) const;
    // The verdict of the last check, while the answers it judged stand; only right or wrong.
    const std::optional<Judgement> &verdict() const { return m_verdict; }
    const ReadingTable &readings() const { return m_readings; }
    const Tally &tally(Task task) const { return m_tallies[static_cast<std::size_t>(task)]; }
    // Whether the pupil may draw the conclusion: once a row of the table has every task's reading.
    bool conclusion_open() const { return m_readings.any_complete(); }
    // The conclusion last chosen, whether it is right, and how many were chosen in all.
    const std::optional<Conclusion> &conclusion() const { return m_conclusion; }
    bool conclusion_right() const { return m_conclusion && right_conclusion(*m_conclusion); }
    int conclusion_attempts() const { return m_conclusion_attempts; }

    // Another task: the ammeter moves, so the switch opens, the needle stands at the new zero
    // and the answers go. Choosing the task under way changes nothing.
    Changes choose_task(Task task);
    // Whether set_plug() would refuse this: the fourth plug.
    bool refuses(Plug plug, bool insert) const;
    // Inserts or removes a plug. The fourth is refused. With the switch closed, it opens first,
    // so the needle falls from the old deflection; the answers go.
    Changes set_plug(Plug plug, bool insert);
    // Opening the switch takes the answers away; closing it keeps them.
    Changes toggle_switch();
    // A change of a typed answer takes the verdict away.
    void type_answer(Answer answer, std::string text);
    Changes reset_answers();
    // Judges the answers as they stand; a right reading goes into the table.
    Checked check();
    // Judges the pupil's conclusion: whether it is right, or nothing while no row is full.
    std::optional<bool> choose_conclusion(Conclusion conclusion);
    // The next pupil at the same computer: the lab as it starts, with nothing of the last
    // pupil's work. The readings' listener stays, told of the cleared table.
    void new_pupil();

    // One tick of the needle's swing; true when the needle came to rest with it.
    bool tick_needle();
    // Ends any swing at once, the needle on its rest.
    void settle_needle();

    // Lets a view follow the table of readings (see ReadingTable::Listener).
    void set_readings_listener(ReadingTable::Listener *listener);

private:
    // Starts a swing toward the rest unless one is under way: it turns by itself at its next tick.
    void aim_needle();

    Task m_task = Task::first;
    bool m_switch_on = false;
    Plugs m_plugs{};
    int m_ohms = open_box_ohms;
    int m_needle_offset = 0;
    Swing m_swing;
    std::array<std::string, answer_count> m_answers;
    std::optional<Judgement> m_verdict;
    ReadingTable m_readings;
    std::array<Tally, task_count> m_tallies{};
    std::optional<Conclusion> m_conclusion;
    int m_conclusion_attempts = 0;
};

} // namespace lab
