// SPDX-License-Identifier: MIT
#pragma once

// What this process holds that a leak makes grow, with one body per system:
//   memoryInUse()          the memory a leak grows: committed private memory on Windows, the
//                          resident set on Linux; -1 when it cannot be read
//   windowSystemObjects()  Windows' GDI and USER objects (Wine counts none); -1 where the system
//                          keeps no such count

#include <cstdint>

#ifdef _WIN32

#include <windows.h>

namespace footprint {

// The committed private memory, summed over the address space: what the process's own heaps,
// stacks and images' writable copies hold. Not the working set, which under Wine is the host
// process's resident set and takes in what Wine's own host side keeps for each window shown (a
// plain QDialog opened and closed a thousand times grows it by 22 MB while the private memory
// stays put); nor PrivateUsage, which Wine leaves at 0.
inline std::int64_t memoryInUse()
{
    std::int64_t committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    const char* address = nullptr;
    while (VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            committed += static_cast<std::int64_t>(region.RegionSize);
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address)
            break;
        address = next;
    }
    return committed;
}

inline std::int64_t windowSystemObjects()
{
    return static_cast<std::int64_t>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
           + static_cast<std::int64_t>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
}

} // namespace footprint

#else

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

#endif
