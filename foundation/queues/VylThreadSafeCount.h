#pragma once

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>

// A signed 64-bit count that a worker and the main thread share by reference; each read
// and each write of the whole value is atomic. There is no read-modify-write: an increment
// made as a read and then a write can lose a concurrent change.
class VylThreadSafeCount {
public:
    VylThreadSafeCount() = default;
    explicit VylThreadSafeCount(int64_t count);
    VylThreadSafeCount(const VylThreadSafeCount&) = delete;
    VylThreadSafeCount& operator=(const VylThreadSafeCount&) = delete;

    int64_t Count() const;
    void SetCount(int64_t count);
    // A new counter holding the current count.
    boost::shared_ptr<VylThreadSafeCount> Copy() const;

private:
    std::atomic<int64_t> count_{0};
};
