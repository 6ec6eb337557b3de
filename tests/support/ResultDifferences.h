#pragma once

#include <string>
#include <vector>

#include "core/model/CalculationResult.h"

namespace brenmoor::testing {

// Every field of two results that differs, by name: documents that run
// scenarios must leave the last result as they found it.
std::vector<std::string> ResultDifferences(const CalculationResult& a, const CalculationResult& b);

}  // namespace brenmoor::testing
