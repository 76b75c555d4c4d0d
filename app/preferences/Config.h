#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ConfigReader;

// The installation-wide settings that are not user preferences: limits, the
// default text fonts and sizes, the outline colour choice and the weblog ping
// services. Built-in defaults, then the built-in "config.xml", then the user's
// "config.xml", each later source overriding the earlier one key by key.
class Config {
public:
    // The defaults, then both files.
    Config();
    virtual ~Config() = default;
    Config(const Config&) = default;
    Config& operator=(const Config&) = default;

    // The one configuration of the process: made on first use, never freed.
    static Config& Shared();

    // Applies the built-in file, then the user's, each only when it exists and parses.
    virtual void Initialize();
    // Applies a config.xml text; false, and nothing changed, when it does not parse.
    virtual bool Read(std::string_view text);

    int32_t RecentPostLimit() const { return recentPostLimit; }
    int32_t RecentFileLimit() const { return recentFileLimit; }
    int32_t UniqueValueLimit() const { return uniqueValueLimit; }
    const std::string& TechnoratiServer() const { return technoratiServer; }
    const std::string& TechnoratiMethod() const { return technoratiMethod; }
    const std::string& WeblogsComServer() const { return weblogsComServer; }
    const std::string& WeblogsComMethod() const { return weblogsComMethod; }
    const std::string& FeedsterServer() const { return feedsterServer; }
    const std::string& FeedsterMethod() const { return feedsterMethod; }
    const std::string& GoogleServer() const { return googleServer; }
    const std::string& GoogleMethod() const { return googleMethod; }
    const std::string& TextFont() const { return textFont; }
    double TextSizeNew() const { return textSizeNew; }
    int32_t TextSize() const { return textSize; }
    const std::string& NameFont() const { return nameFont; }
    bool DarkenOutlineColors() const { return darkenOutlineColors; }

    // The name of the file in the built-in and the user's "config" folders.
    static constexpr std::string_view kFileName = "config.xml";

private:
    friend class ConfigReader;

    int32_t recentPostLimit = 999;
    int32_t recentFileLimit = 7;
    int32_t uniqueValueLimit = 20;
    std::string technoratiServer = "http://rpc.technorati.com/rpc/ping";
    std::string technoratiMethod = "weblogUpdates.ping";
    std::string weblogsComServer = "http://rpc.weblogs.com/RPC2";
    std::string weblogsComMethod = "weblogUpdates.ping";
    std::string feedsterServer = "http://api.feedster.com/ping";
    std::string feedsterMethod = "weblogUpdates.ping";
    std::string googleServer;
    std::string googleMethod;
    std::string textFont = "MercurySSm-Book";
    double textSizeNew = 16.0;
    int32_t textSize = 4;
    std::string nameFont = "IdealSansSSm-Book";
    bool darkenOutlineColors = true;
};
