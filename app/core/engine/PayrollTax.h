#pragma once

#include <functional>

namespace brenmoor {

// Called once for each step of a computation that could not be carried out
// (a value overflowed); the computation goes on with the next step.
using StepFailure = std::function<void()>;

// 2004 self-employment tax, halved: the short schedule when federal gross
// income is at most the social security wage base, the long one (whose base
// is reduced by all other federal income) above it.
double SelfEmploymentTaxHalf(double selfEmploymentIncome, double federalGrossIncome, const StepFailure& onFailure);

// Employee social security (up to the wage base) and medicare on FICA wages.
double WageFica(double ficaWages);

}  // namespace brenmoor
