#pragma once

#include <atomic>

namespace kv
{
// A parameter whose plain value switches between a free and a tempo-synced meaning.
class SyncedParameter
{
public:
    virtual ~SyncedParameter() = default;

    virtual void setSynced (bool shouldBeSynced) = 0;

    bool isSynced() const noexcept { return synced.load (std::memory_order_relaxed); }

protected:
    std::atomic<bool> synced{false};
};

} // namespace kv
