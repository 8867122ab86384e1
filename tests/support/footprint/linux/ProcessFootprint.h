// SPDX-License-Identifier: MIT
#pragma once

// What this process holds that a leak makes grow; one body per system, in a folder of its own that
// the build puts on the test's include path:
//   memoryInUse()          the memory a leak grows: committed private memory on Windows, the
//                          resident set on Linux; -1 when it cannot be read
//   windowSystemObjects()  Windows' GDI and USER objects (Wine counts none); -1 where the system
//                          keeps no such count

#include <cstdint>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace footprint {

inline std::int64_t memoryInUse()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return -1;
    return fields[1].toLongLong() * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

inline std::int64_t windowSystemObjects()
{
    return -1;
}

} // namespace footprint

