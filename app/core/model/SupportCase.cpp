#include "core/model/SupportCase.h"

namespace brenmoor {

SupportCase::SupportCase() {
    // A fresh case: the custodial parent files as head of household and
    // claims the one support child.
    custodial.filingStatus = "Head of House";
    custodial.dependentChildren = "1";
}

}  // namespace brenmoor
