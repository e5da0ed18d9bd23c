// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/announcer.h"

#include <QAccessibleWidget>
#include <QTimer>

namespace lab {

namespace {

// A notification whose name is the announcement.
class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Announcer *>(widget())->said();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessibleAnnouncer(const QString &className, QObject *object)
{
    if (className == QLatin1String("lab::Announcer"))
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window)
    : QWidget(window)
    , m_flush(new QTimer(this))
{
    QAccessible::installFactory(accessibleAnnouncer);
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
    m_flush->setSingleShot(true);
    m_flush->setInterval(0);
    connect(m_flush, &QTimer::timeout, this, &Announcer::flush);
}

Announcer *Announcer::of(QWidget *from)
{
    QWidget *window = from->window();
    if (auto *found = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new Announcer(window);
}

void Announcer::say(const QString &text)
{
    if (text.isEmpty())
        return;
    m_pending << text;
    m_flush->start();
}

void Announcer::flush()
{
    if (m_pending.isEmpty())
        return;
    m_said = m_pending.join(QLatin1Char(' '));
    m_pending.clear();
    // Shown again, even with the text it had: the screen reader speaks what is shown. Orca 48
    // reads the name from its cache, so the cache is told first that the name has changed.
    hide();
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    raise();
    show();
    emit announced(m_said);
}

void announce(QWidget *from, const QString &text)
{
    Announcer::of(from)->say(text);
}

} // namespace lab
