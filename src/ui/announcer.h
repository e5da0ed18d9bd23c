// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QTimer;

namespace lab {

// Says `text` through the screen reader, wherever the pupil's focus is. What is announced
// while one handler runs (and the handlers it calls) is said once, in the order given, so no
// part cuts off another.
void announce(QWidget *from, const QString &text);

// The window's announcements to screen readers: an invisible notification, shown anew with each
// text. Orca 43 speaks a notification when it is shown; it drops a name or description change
// of the focused control, as Qt's bridge sends it, and Qt 6.4 has no announcement event.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window);

    // The window's announcer, made with its first announcement.
    static Announcer *of(QWidget *from);

    void say(const QString &text);
    // What was said last, as the screen reader reads it.
    const QString &said() const { return m_said; }

signals:
    void announced(const QString &text);

protected:
    void paintEvent(QPaintEvent *) override { }

private:
    void flush();

    QStringList m_pending;
    QString m_said;
    QTimer *m_flush;
};

} // namespace lab
