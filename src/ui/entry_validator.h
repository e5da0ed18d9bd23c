// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QValidator>
#include <functional>

namespace lab {

// The entry rule of a decimal field, for every way text enters it. A key is judged by the key rule
// against the field's text as it is. A whole text, the field's text after a paste, a drop, an
// input method's commit or a screen reader's edit, is valid when each of its characters could be
// typed alone and it holds at most one comma; it is taken as the key rule makes each character.
class EntryValidator : public QValidator
{
    Q_OBJECT

public:
    // Gets a typed character and the text it is typed into; returns the character to insert, or
    // a null QChar to swallow it. It must judge by that text alone, not by a field's own.
    using KeyRule = std::function<QChar(QChar key, const QString &text)>;

    EntryValidator(KeyRule rule, QObject *parent);

    // The character a key typed into text inserts, or a null QChar when the key is swallowed.
    QChar typed(QChar key, const QString &text) const;

    // Acceptable, with every character as typed alone (a full stop becomes a comma), or Invalid
    // with the input left as it came. One pass, one call of the key rule per character.
    State validate(QString &input, int &pos) const override;

private:
    KeyRule m_rule;
};

} // namespace lab
