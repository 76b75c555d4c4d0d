#pragma once

#include "foundation/time/DateFormatterUtilities.h"
#include "foundation/time/STime.h"

#include <string_view>

// Fixes the moment, the zone and the user's locale for one test and restores the
// environment's afterwards, so date tests never depend on the machine.
class FixedDateSettings {
public:
    FixedDateSettings(std::string_view zoneID, std::string_view localeID, double nowSince1970)
    {
        DateFormatterUtilities::Get().RegionCode("");
        DateFormatterUtilities::SetSystemSettings(zoneID, localeID);
        SetNow(nowSince1970);
    }
    ~FixedDateSettings()
    {
        STime::SetClock({});
        DateFormatterUtilities::Get().RegionCode("");
        DateFormatterUtilities::SetSystemSettings("", "");
    }
    FixedDateSettings(const FixedDateSettings&) = delete;
    FixedDateSettings& operator=(const FixedDateSettings&) = delete;

    static void SetNow(double nowSince1970)
    {
        STime::SetClock([nowSince1970] { return nowSince1970; });
    }
};
