// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QValidator>

namespace lab {

// The entry rule of the three answer fields: digits and backspace pass, a full stop becomes a
// comma, a second comma and everything else are swallowed (null character).
QChar decimal_key(QChar key, const QString &text);

// The entry rule of a decimal field's whole text, whatever way it came in: typed, pasted,
// dropped, composed by an input method or edited by a screen reader. The text is valid when each
// of its characters could be typed alone and it holds at most one comma; it is taken as the key
// rule makes each character.
class EntryValidator : public QValidator
{
    Q_OBJECT

public:
    // Gets a typed character and the text it is typed into; returns the character to insert, or
    // a null QChar to swallow it. A plain function, not a closure over a window: QLineEdit
    // validates whenever it needs to, while its window is being destroyed too.
    using KeyRule = QChar (*)(QChar key, const QString &text);

    EntryValidator(KeyRule rule, QObject *parent);

    // Acceptable, with every character as typed alone (a full stop becomes a comma), or Invalid
    // with the input left as it came. One pass, one call of the key rule per character.
    State validate(QString &input, int &pos) const override;

private:
    const KeyRule m_rule;
};

} // namespace lab
