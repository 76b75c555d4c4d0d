#pragma once

#include "foundation/xml/XMLReader.h"

#include <cstdint>

class Config;

// Applies one "config.xml" to a configuration: each child of the root element
// whose name is a key sets that setting from its text, in document order, so a
// repeated key's last value wins. Nothing is applied unless the whole text parses.
class ConfigReader : public XMLReader {
public:
    explicit ConfigReader(Config& config) : config_(config) {}

    // The element's text read as a number the way a classic-locale stream reads it;
    // 0 when it does not start with one.
    static int32_t GetInt(const XMLItem& element);
    static double GetFloat(const XMLItem& element);

protected:
    bool Finish() override;

private:
    void Apply(const XMLItem& element);

    Config& config_;
};
