// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QValidator>

namespace lab {

// The entry rules of the three answer fields, one for each decimal separator the lab writes:
// digits and backspace pass, a comma or a full stop becomes the rule's separator (a pupil types
// either, whatever the language), a second separator of either kind and everything else are
// swallowed (null character).
QChar decimal_comma_key(QChar key, const QString &text);
QChar decimal_point_key(QChar key, const QString &text);

// The entry rule of a decimal field's whole text, whatever way it came in: typed, pasted,
// dropped, composed by an input method or edited by a screen reader. The text is valid when each
// of its characters could be typed alone and it holds at most one separator; it is taken as the
// key rule makes each character.
class EntryValidator : public QValidator
{
    Q_OBJECT

public:
    // Gets a typed character and the text it is typed into; returns the character to insert, or
    // a null QChar to swallow it. A plain function, not a closure over a window: QLineEdit
    // validates whenever it needs to, while its window is being destroyed too.
    using KeyRule = QChar (*)(QChar key, const QString &text);

    EntryValidator(KeyRule rule, QObject *parent);

    // Acceptable, with every character as typed alone (a full stop or a comma becomes the rule's
    // separator), or Invalid with the input left as it came. One pass, one call of the key rule
    // per character.
    State validate(QString &input, int &pos) const override;

private:
    const KeyRule m_rule;
};

// The key rule that writes `separator`: the point's for a full stop, the comma's otherwise.
EntryValidator::KeyRule decimal_key(QChar separator);

} // namespace lab
