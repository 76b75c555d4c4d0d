#pragma once

#include <clocale>
#include <locale>
#include <string>

#include <gtest/gtest.h>

// Switches the C and C++ global locales to German, whose decimal separator is
// a comma, for the length of a test, so that text forms written or read
// through the locale would show it. Restores both at the end.
class GermanLocale {
public:
    GermanLocale() : savedGlobal(std::locale())
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        savedC = current ? current : "C";
        active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        if (active)
            std::locale::global(std::locale("de_DE.UTF-8"));
    }
    ~GermanLocale()
    {
        std::locale::global(savedGlobal);
        std::setlocale(LC_ALL, savedC.c_str());
    }
    GermanLocale(const GermanLocale&) = delete;
    GermanLocale& operator=(const GermanLocale&) = delete;

    bool Active() const { return active; }

private:
    std::locale savedGlobal;
    std::string savedC;
    bool active = false;
};

// Skips the test when the German locale is not installed.
#define VYL_IN_GERMAN_LOCALE(name)                                                                           \
    GermanLocale name;                                                                                       \
    if (!name.Active())                                                                                      \
    GTEST_SKIP() << "de_DE.UTF-8 is not installed"
