#pragma once

#include <string>
#include <string_view>

// A three-dimensional point or vector of the city view: positions, directions
// and sizes of its scene, y being the vertical axis. Its text form keeps the
// camera position and direction in the view's settings.
class SVec {
public:
    SVec() = default;
    SVec(double x, double y, double z) : x(x), y(y), z(z) {}
    // Three numbers separated by white space; reading stops at the first number
    // that cannot be read, and that component and the later ones are 0.
    explicit SVec(std::string_view text);

    SVec operator+(const SVec& b) const { return SVec(x + b.x, y + b.y, z + b.z); }
    SVec operator*(double s) const { return SVec(x * s, y * s, z * s); }
    SVec operator/(double s) const { return SVec(x / s, y / s, z / s); }
    // Exact equality; a component that is not a number is unequal.
    bool operator==(const SVec& b) const { return x == b.x && y == b.y && z == b.z; }

    // The length.
    double Distance() const;
    // x and z rounded to whole numbers, halves away from zero; y unchanged.
    SVec round() const;
    // "x y z", each number in the general form with six significant digits.
    std::string AsString() const;
    // The components read as radians and written as whole degrees.
    std::string AsDegreeString() const;

    double x = 0;
    double y = 0;
    double z = 0;
};
