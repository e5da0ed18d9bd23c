// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/bench.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace lab {

Meter Bench::meter() const
{
    if (!m_switch_on)
        return Meter::no_current;
    return needle_moving() ? Meter::moving : Meter::steady;
}

const std::string &Bench::answer(Answer answer) const
{
    return m_answers[static_cast<std::size_t>(answer)];
}

Changes Bench::choose_task(Task task)
{
    // The task chosen already is the pupil's work under way: its bench and answers stay.
    if (task == m_task)
        return {};
    const bool was_on = m_switch_on;
    m_task = task;
    m_switch_on = false;
    // The ammeter stands elsewhere: its needle is at that ammeter's zero, with no swing to it.
    m_needle_offset = 0;
    Changes changes = reset_answers();
    changes.switched_off = was_on;
    return changes;
}

bool Bench::refuses(Plug plug, bool insert) const
{
    Plugs wanted = m_plugs;
    wanted[static_cast<std::size_t>(plug)] = insert;
    // The table has no resistance for all four plugs: the box would short the cell.
    return !resistance_for_key(key_code(wanted));
}

Changes Bench::set_plug(Plug plug, bool insert)
{
    Changes changes;
    Plugs wanted = m_plugs;
    wanted[static_cast<std::size_t>(plug)] = insert;
    if (refuses(plug, insert)) {
        changes.refused = true;
        wanted[static_cast<std::size_t>(plug)] = false;
    }
    if (m_switch_on) {
        // The needle falls from the deflection of the resistance before the change.
        toggle_switch();
        changes.switched_off = true;
    }
    m_plugs = wanted;
    const int before = m_ohms;
    m_ohms = resistance_for_key(key_code(m_plugs)).value_or(m_ohms);
    changes.resistance = m_ohms != before;
    aim_needle();
    reset_answers();
    changes.answers_reset = true;
    return changes;
}

Changes Bench::toggle_switch()
{
    Changes changes;
    if (m_switch_on) {
        changes = reset_answers();
        m_switch_on = false;
    } else {
        m_switch_on = true;
    }
    aim_needle();
    return changes;
}

void Bench::type_answer(Answer answer, std::string text)
{
    std::string &typed = m_answers[static_cast<std::size_t>(answer)];
    if (typed == text)
        return;
    typed = std::move(text);
    // A verdict speaks of the values it judged.
    m_verdict.reset();
}

Changes Bench::reset_answers()
{
    for (std::string &typed : m_answers)
        typed.clear();
    m_verdict.reset();
    return {.answers_reset = true};
}

Checked Bench::check()
{
    AnswerTexts texts;
    for (const Answer answer : all_answers)
        texts[static_cast<std::size_t>(answer)] = this->answer(answer);
    Checked checked{.judgement = check_answer(texts, m_ohms, meter())};
    const Verdict verdict = checked.judgement.verdict;
    if (verdict != Verdict::correct && verdict != Verdict::wrong) {
        m_verdict.reset();
        return checked;
    }
    m_verdict = checked.judgement;
    Tally &tally = m_tallies[static_cast<std::size_t>(m_task)];
    ++tally.checks;
    if (verdict == Verdict::wrong) {
        ++tally.wrong;
        return checked;
    }
    const bool was_open = conclusion_open();
    m_readings.record(m_ohms, m_task, recorded_reading(answer(Answer::reading)));
    checked.conclusion_opened = !was_open && conclusion_open();
    return checked;
}

std::optional<bool> Bench::choose_conclusion(Conclusion conclusion)
{
    // Without a full row there is nothing to compare: no statement can be judged on it.
    if (!conclusion_open())
        return std::nullopt;
    m_conclusion = conclusion;
    ++m_conclusion_attempts;
    return right_conclusion(conclusion);
}

void Bench::new_pupil()
{
    // The table keeps its identity (and its listener) and tells the listener it is empty.
    m_readings.clear();
    ReadingTable readings = std::move(m_readings);
    *this = Bench();
    m_readings = std::move(readings);
}

bool Bench::tick_needle()
{
    if (m_swing.done())
        return false;
    if (const std::optional<int> offset = m_swing.tick(m_needle_offset, needle_rest()))
        m_needle_offset = *offset;
    return m_swing.done();
}

void Bench::settle_needle()
{
    m_needle_offset = needle_rest();
    m_swing = Swing();
}

void Bench::set_readings_listener(ReadingTable::Listener *listener)
{
    m_readings.set_listener(listener);
}

void Bench::aim_needle()
{
    if (m_swing.done())
        m_swing = Swing(m_needle_offset, needle_rest());
}

} // namespace lab
