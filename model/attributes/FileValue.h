#pragma once

#include "foundation/files/SFile.h"
#include "model/attributes/Value.h"

#include <cstddef>
#include <string>

// A file attribute's value: the path text it was made from and the file.
class FileValue : public Value {
public:
    // Texts longer than this are stored as empty text.
    static constexpr std::size_t kMaximumStoredLength = 32768;

    std::string AsString() const override { return text_; }
    // The file's path when it exists, else the text given.
    std::string AsXML() const override;
    std::string AsShortString() const override { return text_; }
    bool AsFile(SFile& file) const override;
    SFile AsFile() const override;

protected:
    OwnedValue MakeClone() const override;

private:
    friend class Value;
    explicit FileValue(std::string_view text);
    FileValue(std::string text, const SFile& file) : text_(std::move(text)), file_(file) {}

    const std::string text_;
    const SFile file_;
};
