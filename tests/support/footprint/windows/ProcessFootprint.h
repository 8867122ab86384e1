// SPDX-License-Identifier: MIT
#pragma once

// What this process holds that a leak makes grow; one body per system, in a folder of its own that
// the build puts on the test's include path:
//   memoryInUse()          the memory a leak grows: committed private memory on Windows, the
//                          resident set on Linux; -1 when it cannot be read
//   windowSystemObjects()  Windows' GDI and USER objects (Wine counts none); -1 where the system
//                          keeps no such count

#include <cstdint>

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

