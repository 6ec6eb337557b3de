#pragma once

namespace brenmoor {

// Federal child and dependent care credit percentage by earned income
// (wages plus self-employment income): 30 % up to 10,000, one point less for
// each further 2,000, 20 % above 28,000.
double FederalChildCarePercentage(double earnedIncome);

// The Iowa credit as a share of the federal credit, by state gross income.
double IowaChildCarePercentage(double stateGrossIncome);

// Expenses that earn the credit: at most 2,400 for one child in care and
// 4,800 for more; no limit when no child is counted.
double CreditableChildCareExpenses(double expenses, double childrenInChildCare);

}  // namespace brenmoor
