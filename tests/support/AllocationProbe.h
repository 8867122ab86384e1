// SPDX-License-Identifier: MIT
#pragma once

// Replaces the global allocation functions of one test program so that a test can count the
// allocations made on its own thread, or make them fail. Include from exactly one source file
// of a program: replacement allocation functions may be defined only once.
//
// Every replaced function goes through malloc and free, so the sanitizers still see each block
// allocated and freed in matching pairs.

#include <cstdint>
#include <cstdlib>
#include <new>

namespace allocation_probe_detail {
// constinit thread-locals need no initialisation at run time, so operator new may use them
// even while the runtime is starting up
constinit thread_local bool counting = false;
constinit thread_local bool failing = false;
constinit thread_local std::int64_t allocated = 0;
constinit thread_local std::int64_t freed = 0;

inline void* allocate(std::size_t size)
{
    if (failing)
        throw std::bad_alloc();
    if (counting)
        ++allocated;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

inline void release(void* block) noexcept
{
    if (counting && block != nullptr)
        ++freed;
    std::free(block);
}
} // namespace allocation_probe_detail

// counts the blocks allocated and freed on the constructing thread while it lives
class AllocationCounter {
public:
    AllocationCounter()
    {
        allocation_probe_detail::allocated = 0;
        allocation_probe_detail::freed = 0;
        allocation_probe_detail::counting = true;
    }
    ~AllocationCounter() { allocation_probe_detail::counting = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::int64_t allocations() const { return allocation_probe_detail::allocated; }
    std::int64_t deallocations() const { return allocation_probe_detail::freed; }
};

// makes every allocation on the constructing thread throw std::bad_alloc while it lives
class AllocationFailure {
public:
    AllocationFailure() { allocation_probe_detail::failing = true; }
    ~AllocationFailure() { allocation_probe_detail::failing = false; }
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;
};

void* operator new(std::size_t size)
{
    return allocation_probe_detail::allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocation_probe_detail::allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocation_probe_detail::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocation_probe_detail::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept
{
    allocation_probe_detail::release(block);
}

void operator delete[](void* block) noexcept
{
    allocation_probe_detail::release(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    allocation_probe_detail::release(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    allocation_probe_detail::release(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    allocation_probe_detail::release(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    allocation_probe_detail::release(block);
}
