#include "graphics/SVec.h"

#include "foundation/scan/NumberText.h"
#include "graphics/NumberScanner.h"
#include "graphics/SinglePrecision.h"

#include <cmath>

SVec::SVec(std::string_view text)
{
    NumberScanner scanner(text);
    x = scanner.ReadDouble();
    y = scanner.ReadDouble();
    z = scanner.ReadDouble();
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
        return NumberText::General(std::round(ToSingle(radians * 57.29577951308232)));
    };
    return degrees(x) + " " + degrees(y) + " " + degrees(z);
}
