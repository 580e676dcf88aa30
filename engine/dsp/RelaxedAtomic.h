#pragma once

#include <atomic>

namespace kv
{

// A setting or display value that one thread stores and another reads without a lock.
// Relaxed order is enough: a reader only needs a recent value, never an ordering with other
// fields, and every block tolerates a setting that changes between two samples.
template <typename T> class RelaxedAtomic
{
public:
    RelaxedAtomic (T initial = T()) noexcept
        : value (initial)
    {
    }

    RelaxedAtomic (const RelaxedAtomic& other) noexcept
        : value (other.load())
    {
    }

    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept { return *this = other.load(); }

    RelaxedAtomic& operator= (T newValue) noexcept
    {
        value.store (newValue, std::memory_order_relaxed);
        return *this;
    }

    T load() const noexcept { return value.load (std::memory_order_relaxed); }
    operator T() const noexcept { return load(); }

private:
    std::atomic<T> value;
};

} // namespace kv
