#pragma once

// A library of user-defined functions, found by exact name: one per document and one per
// note for its private functions. Filled while actions run and never saved.
class VylFunctionLibrary {
public:
    VylFunctionLibrary() = default;
    VylFunctionLibrary(const VylFunctionLibrary&) = delete;
    VylFunctionLibrary& operator=(const VylFunctionLibrary&) = delete;
    virtual ~VylFunctionLibrary() = default;
};
