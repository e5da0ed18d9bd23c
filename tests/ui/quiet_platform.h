#pragma once

#include <QString>

// Messages that only the headless test platform or a session without a desktop prints: they say
// nothing about the lab.
inline bool platform_noise(const QString &message)
{
    return message.contains(QLatin1String("does not support propagateSizeHints"))
        || message.contains(QLatin1String("XDG_RUNTIME_DIR"));
}
