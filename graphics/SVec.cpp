/*
 * Reads a vector from three numbers in text and writes it back, either as it stands or in degrees.
 * Only the AsString form suits the text constructor, which converts no units.
 */
#include "graphics/SVec.h"

#include "foundation/scan/ClassicTextStream.h"
#include "foundation/scan/NumberText.h"
#include "graphics/SinglePrecision.h"

#include <cmath>

SVec::SVec(std::string_view text)
{
    ClassicTextStream scanner(text);
    x = y = z = 0;
    scanner.Read(x);
    scanner.Read(y);
    scanner.Read(z);
}

double SVec::Distance() const { return std::sqrt(x * x + y * y + z * z); }

SVec SVec::round() const { return SVec(std::round(x), y, std::round(z)); }

std::string SVec::AsString() const
{
    return NumberText::General(x) + " " + NumberText::General(y) + " " + NumberText::General(z);
}

std::string SVec::AsDegreeString() const
{
    // Degrees are rounded in single precision, as the scene's own vectors are.
    const auto degrees = [](double radians) {
        // The factor is 180 / pi: 1.5708 radians gives about 90.0002, which is written as 90.
        return NumberText::General(std::round(ToSingle(radians * 57.29577951308232)));
    };
    return degrees(x) + " " + degrees(y) + " " + degrees(z);
}
