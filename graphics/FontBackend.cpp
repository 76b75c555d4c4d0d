#include "graphics/FontBackend.h"

#include "graphics/SFont.h"

#include <boost/make_shared.hpp>

#include <mutex>

namespace {

// What the fonts answer before the interface installs its text system.
class NoFontBackend : public FontBackend {
public:
    NativeFontRef FontNamed(std::string_view, double) override { return {}; }
    NativeFontRef SystemFont(double) override { return {}; }
    NativeFontRef WithTraits(const NativeFontRef&, int32_t) override { return {}; }
    NativeFontRef WithLiningFigures(const NativeFontRef&) override { return {}; }
    FontMetrics Metrics(const NativeFont&) override { return {}; }
    SPoint BoundingSize(const NativeFont*, std::string_view, SPoint, const TextMeasure&) override
    {
        return {};
    }
    PColor TextColor() override { return PColor::Black(); }
};

std::mutex& BackendLock()
{
    static std::mutex lock;
    return lock;
}

boost::shared_ptr<FontBackend>& Installed()
{
    static boost::shared_ptr<FontBackend> backend = boost::make_shared<NoFontBackend>();
    return backend;
}

} // namespace

boost::shared_ptr<FontBackend> FontBackend::Current()
{
    std::lock_guard<std::mutex> hold(BackendLock());
    return Installed();
}

void FontBackend::Install(boost::shared_ptr<FontBackend> backend)
{
    {
        std::lock_guard<std::mutex> hold(BackendLock());
        // The slot is never null, so callers of Current need no check.
        Installed() = backend ? std::move(backend) : boost::make_shared<NoFontBackend>();
    }
    // Runs after the lock is released, as the mutex is not recursive and Current takes it too.
    SFont::FontCache().Clear();
}
