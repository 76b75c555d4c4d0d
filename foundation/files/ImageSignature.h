#pragma once

#include <string_view>

// Whether a file holds an image, told by the signature its first bytes carry
// (PNG, JPEG, GIF, TIFF, BMP, WebP). The fill search uses it to accept an image
// given by path; the core decodes no images, so the signature is the test.
class ImageSignature {
public:
    // The leading bytes of a file carry one of the signatures.
    static bool Matches(std::string_view leadingBytes);
    // The regular file at this (expanded) path can be read and begins with one.
    static bool IsImageFile(std::string_view path);
};
