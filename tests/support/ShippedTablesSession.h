#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "core/model/SupportCase.h"
#include "session/Recalculate.h"
#include "session/Session.h"

namespace brenmoor::testing {

// Two earners with the shipped guideline tables, recalculated as the main
// screen leaves the case: Alan, noncustodial, 52,000.00 as Head of House
// claiming the two children; Beth, custodial, 26,000.00, single. `adjust`
// changes the case before it is calculated.
inline Session ShippedTablesSession(const std::function<void(SupportCase&)>& adjust = {}) {
    Session session;
    session.programDirectory = BRENMOOR_DATA_DIR;
    SupportCase& c = session.supportCase;
    c.noncustodial.name = "Alan";
    c.noncustodial.wageIncome = "52000.00";
    c.noncustodial.dependentChildren = "2";
    c.noncustodial.filingStatus = "Head of House";
    c.custodial.name = "Beth";
    c.custodial.wageIncome = "26000.00";
    c.custodial.dependentChildren = "0";
    c.custodial.filingStatus = "Single";
    c.supportChildren = "2";
    if (adjust) adjust(c);
    EXPECT_TRUE(Recalculate(session));
    return session;
}

}  // namespace brenmoor::testing
