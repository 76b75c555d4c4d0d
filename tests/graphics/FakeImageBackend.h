#pragma once

#include "graphics/ImageBackend.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// A picture of the fake back end: the file it came from and its size.
class FakeImage : public SImage {
public:
    FakeImage(std::string source, double width, double height)
        : source(std::move(source)), width(width), height(height)
    {
    }
    double Width() const override { return width; }
    double Height() const override { return height; }
    std::string source;
    double width;
    double height;
};

// Decodes a file whose content is "W H" (in pixels) into a picture of that
// size, fails on any other content, knows the symbols it is given, and
// records every file it is asked to read.
class FakeImageBackend : public ImageBackend {
public:
    explicit FakeImageBackend(std::set<std::string> symbols = {}) : symbols(std::move(symbols)) {}

    std::unique_ptr<SImage> Load(std::string_view path) override
    {
        loads.emplace_back(path);
        std::ifstream file{std::string(path)};
        double width = 0;
        double height = 0;
        if (!(file >> width >> height))
            return nullptr;
        return std::make_unique<FakeImage>(std::string(path), width, height);
    }
    // Bytes that read "W H" give a picture of that size named "data".
    std::unique_ptr<SImage> Decode(std::string_view bytes) override
    {
        std::istringstream text{std::string(bytes)};
        double width = 0;
        double height = 0;
        if (!(text >> width >> height))
            return nullptr;
        return std::make_unique<FakeImage>("data", width, height);
    }
    std::unique_ptr<SImage> Symbol(std::string_view name, double pointSize, std::optional<PColor>) override
    {
        ++symbolCalls;
        if (!symbols.count(std::string(name)))
            return nullptr;
        return std::make_unique<FakeImage>("symbol:" + std::string(name), pointSize, pointSize);
    }
    std::unique_ptr<SImage> Silhouette(const SImage& image) override
    {
        const auto& fake = static_cast<const FakeImage&>(image);
        return std::make_unique<FakeImage>("silhouette:" + fake.source, fake.width, fake.height);
    }
    std::unique_ptr<SImage> Resized(const SImage& image, double width, double height) override
    {
        return std::make_unique<FakeImage>(static_cast<const FakeImage&>(image).source, width, height);
    }

    std::vector<std::string> loads;
    int symbolCalls = 0;

private:
    std::set<std::string> symbols;
};

// Installs a fake back end for one test.
class ScopedFakeImages {
public:
    explicit ScopedFakeImages(std::set<std::string> symbols = {})
    {
        auto made = std::make_unique<FakeImageBackend>(std::move(symbols));
        backend = made.get();
        ImageBackend::Install(std::move(made));
    }
    ~ScopedFakeImages() { ImageBackend::Install(nullptr); }
    ScopedFakeImages(const ScopedFakeImages&) = delete;
    ScopedFakeImages& operator=(const ScopedFakeImages&) = delete;
    FakeImageBackend* operator->() const { return backend; }

private:
    FakeImageBackend* backend;
};
