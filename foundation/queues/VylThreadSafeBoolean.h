#pragma once

#include <boost/shared_ptr.hpp>

#include <atomic>

// A flag that a worker and the main thread share by reference; each read and each write
// of the whole value is atomic.
class VylThreadSafeBoolean {
public:
    VylThreadSafeBoolean() = default;
    explicit VylThreadSafeBoolean(bool value);
    VylThreadSafeBoolean(const VylThreadSafeBoolean&) = delete;
    VylThreadSafeBoolean& operator=(const VylThreadSafeBoolean&) = delete;

    // Inline: documents and change records ask on every facade check.
    bool Value() const { return value_.load(); }
    void SetValue(bool value) { value_.store(value); }
    // A new flag holding the current value.
    boost::shared_ptr<VylThreadSafeBoolean> Copy() const;

private:
    std::atomic<bool> value_{false};
};
