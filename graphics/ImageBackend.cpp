/*
 * Keeps the one installed back end in a function-local static that starts as an implementation
 * answering null to every request. Because Install puts that implementation back when given null,
 * Current can dereference without a test, and callers need only check for a missing picture.
 */
#include "graphics/ImageBackend.h"

namespace {

class NoImageBackend : public ImageBackend {
public:
    std::unique_ptr<SImage> Load(std::string_view) override { return nullptr; }
    std::unique_ptr<SImage> Decode(std::string_view) override { return nullptr; }
    std::unique_ptr<SImage> Symbol(std::string_view, double, std::optional<PColor>) override
    {
        return nullptr;
    }
    std::unique_ptr<SImage> Silhouette(const SImage&) override { return nullptr; }
    std::unique_ptr<SImage> Resized(const SImage&, double, double) override { return nullptr; }
};

std::unique_ptr<ImageBackend>& Installed()
{
    static std::unique_ptr<ImageBackend> backend = std::make_unique<NoImageBackend>();
    return backend;
}

} // namespace

ImageBackend& ImageBackend::Current() { return *Installed(); }

void ImageBackend::Install(std::unique_ptr<ImageBackend> backend)
{
    // The assignment destroys the previous back end, so a reference taken from Current must not be
    // kept across this call.
    Installed() = backend ? std::move(backend) : std::make_unique<NoImageBackend>();
}
