#pragma once
// The program's version texts.

#include <string>

namespace tombaro {

// "1.0.0": the version the product is known by.
inline std::string productVersion() { return TOMBARO_VERSION; }
// "1.0.0.0": the version of the program file, four parts.
inline std::string fileVersion() { return std::string(TOMBARO_VERSION) + ".0"; }

}  // namespace tombaro
