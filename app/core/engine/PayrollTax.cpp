#include "core/engine/PayrollTax.h"

#include <algorithm>
#include <cmath>

#include "core/engine/GuardedStep.h"
#include "core/engine/TaxYear2004.h"

namespace brenmoor {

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
    const bool longSchedule = g > kSocialSecurityWageBase;
    step(net, [&] { return kSelfEmploymentNetEarningsFactor * s; });
    if (net > 0) {
        if (!longSchedule) {
            if (net < kSelfEmploymentMinimumNetEarnings) {
                tax = 0;
            } else if (net <= kSocialSecurityWageBase) {
                step(tax, [&] { return kSelfEmploymentTaxRate * net; });
            } else {
                step(tax, [&] { return kSelfEmploymentSocialSecurityAtWageBase + kSelfEmploymentMedicareRate * net; });
            }
        } else {
            step(remainingBase, [&] { return kSocialSecurityWageBase - other; });
            if (remainingBase <= 0) {
                socialSecurity = 0;
            } else if (net < remainingBase) {
                step(socialSecurity, [&] { return kSelfEmploymentSocialSecurityRate * net; });
            } else {
                step(socialSecurity, [&] { return kSelfEmploymentSocialSecurityRate * remainingBase; });
            }
            step(medicare, [&] { return kSelfEmploymentMedicareRate * net; });
            step(tax, [&] { return socialSecurity + medicare; });
        }
    }
    step(half, [&] { return tax / 2; });
    return half;
}

double WageFica(double w) {
    return kEmployeeSocialSecurityRate * std::min(w, kSocialSecurityWageBase) + kEmployeeMedicareRate * w;
}

}  // namespace brenmoor
