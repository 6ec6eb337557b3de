#include "core/engine/PayrollTax.h"

#include <algorithm>
#include <cmath>

#include "core/engine/GuardedStep.h"

namespace brenmoor {
namespace {

constexpr double kWageBase = 87900;
constexpr double kNetEarningsFactor = 0.9235;
constexpr double kSelfEmploymentRate = 0.153;
constexpr double kSocialSecurityRate = 0.124;
constexpr double kMedicareRate = 0.029;
constexpr double kSocialSecurityAtBase = 10899.60;
constexpr double kShortScheduleMinimum = 400;

}  // namespace

double SelfEmploymentTaxHalf(double s, double g, const StepFailure& onFailure) {
    if (s == 0) return 0;
    GuardedStep step(onFailure);
    double other = 0;
    double net = 0;
    double tax = 0;
    double remainingBase = 0;
    double socialSecurity = 0;
    double medicare = 0;
    double half = 0;

    step(other, [&] { return g - s; });
    const bool longSchedule = g > kWageBase;
    step(net, [&] { return kNetEarningsFactor * s; });
    if (net > 0) {
        if (!longSchedule) {
            if (net < kShortScheduleMinimum) {
                tax = 0;
            } else if (net <= kWageBase) {
                step(tax, [&] { return kSelfEmploymentRate * net; });
            } else {
                step(tax, [&] { return kSocialSecurityAtBase + kMedicareRate * net; });
            }
        } else {
            step(remainingBase, [&] { return kWageBase - other; });
            if (remainingBase <= 0) {
                socialSecurity = 0;
            } else if (net < remainingBase) {
                step(socialSecurity, [&] { return kSocialSecurityRate * net; });
            } else {
                step(socialSecurity, [&] { return kSocialSecurityRate * remainingBase; });
            }
            step(medicare, [&] { return kMedicareRate * net; });
            step(tax, [&] { return socialSecurity + medicare; });
        }
    }
    step(half, [&] { return tax / 2; });
    return half;
}

double WageFica(double w) { return 0.062 * std::min(w, kWageBase) + 0.0145 * w; }

}  // namespace brenmoor
