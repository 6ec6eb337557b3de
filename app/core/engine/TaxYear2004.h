#pragma once

#include <cmath>

namespace brenmoor {

// Every figure of the 2004 tax year and of the guidelines in one place, each
// with where it comes from. Where the program keeps a figure of its earlier
// editions in place of the published 2004 one, the comment says so; the
// differences are listed for users in docs/tax-rules.md.

// The tax year the figures below are for.
inline constexpr int kTaxYear = 2004;

// One line of a rate schedule: for an income above the previous line's
// limit and at most upTo, the tax is base + rate × (income − over).
struct TaxBracket {
    double upTo;
    double base;
    double rate;
    double over;
};

// ---------------------------------------------------------------------------
// Federal income tax

// IRS 2004 Form 1040 instructions, Tax Rate Schedule X (single).
inline constexpr TaxBracket kFederalScheduleSingle[] = {
    {7150, 0, 0.10, 0},           {29050, 715, 0.15, 7150},       {70350, 4000, 0.25, 29050},
    {146750, 14325, 0.28, 70350}, {319100, 35717, 0.33, 146750}, {INFINITY, 92592.50, 0.35, 319100},
};

// IRS 2004 Form 1040 instructions, Tax Rate Schedule Z (head of household).
inline constexpr TaxBracket kFederalScheduleHeadOfHouse[] = {
    {10200, 0, 0.10, 0},           {38900, 1020, 0.15, 10200},     {100500, 5325, 0.25, 38900},
    {162700, 20725, 0.28, 100500}, {319100, 38141, 0.33, 162700}, {INFINITY, 89753, 0.35, 319100},
};

// IRS 2004 Form 1040 instructions, Tax Rate Schedule Y-2 (married filing
// separately).
inline constexpr TaxBracket kFederalScheduleMarriedSeparated[] = {
    {7150, 0, 0.10, 0},             {29050, 715, 0.15, 7150},         {58625, 4000, 0.25, 29050},
    {89325, 11393.75, 0.28, 58625}, {159550, 19989.75, 0.33, 89325}, {INFINITY, 43164, 0.35, 159550},
};

// IRS 2004 Form 1040 instructions, Standard Deduction Chart for Most People.
inline constexpr double kFederalStandardDeductionSingle = 4850;
inline constexpr double kFederalStandardDeductionHeadOfHouse = 7150;
inline constexpr double kFederalStandardDeductionMarriedSeparated = 4850;

// IRS 2004 Form 1040 instructions, Standard Deduction Chart for People Born
// Before January 2, 1940, or Blind: the addition for each box checked. The
// program allows one addition for a parent who is both over 65 and blind, as
// it always has; the chart allows one for each.
inline constexpr double kAdditionalStandardDeductionUnmarried = 1200;  // Single, Head of House
inline constexpr double kAdditionalStandardDeductionMarried = 950;     // Married-Separated

// IRS 2004 Form 1040 instructions, exemptions: 3,100 for the parent and for
// each dependent.
inline constexpr double kPersonalExemption = 3100;

// Exemption reduction thresholds (adjusted gross income). These are the 2003
// figures (IRS 2003 Form 1040 instructions, Deduction for Exemptions
// Worksheet), kept from the program's earlier editions; the 2004 worksheet
// has 142,700, 178,350 and 107,025.
inline constexpr double kExemptionPhaseOutThresholdSingle = 139500;
inline constexpr double kExemptionPhaseOutThresholdHeadOfHouse = 174400;
inline constexpr double kExemptionPhaseOutThresholdMarriedSeparated = 104625;

// IRS 2004 Form 1040 instructions, Deduction for Exemptions Worksheet: 2 % of
// the exemptions for each 2,500 (1,250 married filing separately) above the
// threshold. The program counts one reduction at the threshold itself and
// one more for each full step above it, as it always has; the worksheet
// counts each step or part of one above the threshold.
inline constexpr double kExemptionPhaseOutStep = 2500;
inline constexpr double kExemptionPhaseOutStepMarriedSeparated = 1250;
inline constexpr double kExemptionPhaseOutRate = 0.02;

// IRS 2004 Form 1040 instructions, Child Tax Credit Worksheet, and IRS
// Publication 972 (2004): 1,000 for each qualifying child under 17.
inline constexpr double kChildTaxCreditPerChild = 1000;

// Child tax credit thresholds. Single and Married-Separated: IRS Publication
// 972 (2004). Head of House: the married-filing-jointly figure, kept from the
// program's earlier editions (2004 law: 75,000, as for single filers).
inline constexpr double kChildTaxCreditThresholdSingle = 75000;
inline constexpr double kChildTaxCreditThresholdHeadOfHouse = 110000;
inline constexpr double kChildTaxCreditThresholdMarriedSeparated = 55000;

// IRS Publication 972 (2004): 50 less for each 1,000 above the threshold.
// The program counts whole 1,000s only, as it always has (2004 law: each
// 1,000 or part of it).
inline constexpr double kChildTaxCreditReductionStep = 1000;
inline constexpr double kChildTaxCreditReductionPerStep = 50;

// ---------------------------------------------------------------------------
// Social security, medicare and self-employment tax

// Social Security Administration, 2004 contribution and benefit base; the
// same figure on IRS 2004 Schedule SE.
inline constexpr double kSocialSecurityWageBase = 87900;

// IRS Publication 15 (Circular E), 2004: employee shares of FICA.
inline constexpr double kEmployeeSocialSecurityRate = 0.062;
inline constexpr double kEmployeeMedicareRate = 0.0145;

// IRS 2004 Schedule SE, Section A (Short Schedule) and Section B (Long
// Schedule).
inline constexpr double kSelfEmploymentNetEarningsFactor = 0.9235;
inline constexpr double kSelfEmploymentTaxRate = 0.153;
inline constexpr double kSelfEmploymentSocialSecurityRate = 0.124;
inline constexpr double kSelfEmploymentMedicareRate = 0.029;
// Short Schedule, line 5: the social security part at the wage base
// (12.4 % of 87,900), as printed on the form.
inline constexpr double kSelfEmploymentSocialSecurityAtWageBase = 10899.60;
// Net earnings below this owe no self-employment tax. The program applies it
// on the short schedule only, as it always has; Schedule SE applies it on
// both.
inline constexpr double kSelfEmploymentMinimumNetEarnings = 400;

// ---------------------------------------------------------------------------
// Iowa income tax

// Iowa 2004 IA 1040 instructions, tax rate schedule (the same for every
// filing status).
inline constexpr TaxBracket kIowaSchedule[] = {
    {1242, 0, 0.0036, 0},           {2484, 4.47, 0.0072, 1242},      {4968, 13.41, 0.0243, 2484},
    {11178, 73.77, 0.045, 4968},    {18630, 353.22, 0.0612, 11178},  {24840, 809.28, 0.0648, 18630},
    {37260, 1211.69, 0.068, 24840}, {55890, 2056.25, 0.0792, 37260}, {INFINITY, 3531.75, 0.0898, 55890},
};

// Iowa 2004 IA 1040 instructions, standard deduction.
inline constexpr double kIowaStandardDeductionSingle = 1580;
inline constexpr double kIowaStandardDeductionHeadOfHouse = 3880;
inline constexpr double kIowaStandardDeductionMarriedSeparated = 1580;

// Iowa 2004 IA 1040 instructions, personal exemption and dependent credits.
inline constexpr double kIowaPersonalCredit = 40;
inline constexpr double kIowaHeadOfHouseholdCredit = 40;  // in addition to the personal credit
inline constexpr double kIowaAge65Credit = 20;
inline constexpr double kIowaBlindCredit = 20;
inline constexpr double kIowaDependentCredit = 40;  // each dependent

// Iowa 2004 IA 1040 instructions, who is exempt from Iowa tax: net income at
// or below these limits owes no Iowa tax.
inline constexpr double kIowaLowIncomeLimitSingle = 9000;
inline constexpr double kIowaLowIncomeLimitOther = 13500;  // every other filing status

// Iowa 2004 IA 1040 instructions, school district surtax: a percentage of
// the Iowa tax after credits. The rates of the districts are in the school
// district list brmsrtx.txt, each entry ending in the rate written in two
// characters and "%".
inline constexpr int kSchoolSurtaxRateCharacters = 2;

// ---------------------------------------------------------------------------
// Child and dependent care credits

// Federal credit percentage by earned income: 30 % up to 10,000, one point
// less for each further 2,000 or part of it, 20 % above 28,000; expense
// limits 2,400 for one child and 4,800 for two or more. These are the figures
// of IRS Form 2441 before 2003, kept from the program's earlier editions
// (IRS 2004 Form 2441: 35 % up to 15,000 of adjusted gross income, falling to
// 20 % above 43,000; limits 3,000 and 6,000).
inline constexpr double kFederalChildCareTopPercent = 30;
inline constexpr double kFederalChildCareBottomPercent = 20;
inline constexpr double kFederalChildCareTopPercentIncome = 10000;
inline constexpr double kFederalChildCareBottomPercentIncome = 28000;
inline constexpr double kFederalChildCarePercentStep = 2000;
inline constexpr double kChildCareExpenseLimitOneChild = 2400;
inline constexpr double kChildCareExpenseLimitMoreChildren = 4800;

// Iowa 2004 IA 1040 instructions, child and dependent care credit: a share of
// the federal credit by income; below the first limit the share is 75 %, at
// 40,000 or more there is none.
struct IowaChildCareBand {
    double below;  // the share applies to incomes below this limit
    double share;
};
inline constexpr IowaChildCareBand kIowaChildCareShares[] = {
    {10000, 0.75}, {20000, 0.65}, {25000, 0.55}, {35000, 0.50}, {40000, 0.40},
};

// ---------------------------------------------------------------------------
// Child support guidelines

// Iowa Court Rule 9 (child support guidelines), Nov 2004: upper limits of the
// first thirteen noncustodial net monthly income bands (columns) of the
// guideline tables; above the last the fourteenth ("over 9,000") applies.
inline constexpr double kGuidelineNoncustodialBandLimits[] = {600,  700,  800,  900,  1000, 2000, 3000,
                                                              4000, 5000, 6000, 7000, 8000, 9000};

// Iowa Court Rule 9 (child support guidelines), Nov 2004: a noncustodial net
// monthly income above this is beyond the guidelines; support is figured on
// this amount.
inline constexpr double kGuidelineIncomeCapMonthly = 10000;

// Iowa Court Rule 9 (child support guidelines), Nov 2004: a noncustodial net
// monthly income below this pays the minimum support.
inline constexpr double kMinimumSupportIncomeLimitMonthly = 501;

// Iowa Court Rule 9 (child support guidelines), Nov 2004: minimum monthly
// support by the number of support children.
inline constexpr double kMinimumSupportOneChild = 50;
inline constexpr double kMinimumSupportTwoChildren = 75;
inline constexpr double kMinimumSupportThreeChildren = 100;
inline constexpr double kMinimumSupportMoreChildren = 125;  // more than three

// Iowa Court Rule 9 (child support guidelines), Nov 2004: yearly deduction
// for qualified additional dependents; index 0 is one dependent, the last
// entry serves five or more.
inline constexpr double kAdditionalDependentsDeductions[] = {1620, 2556, 3348, 3960, 4596};

// Iowa Court Rule 9 (child support guidelines), Nov 2004: reduction of the
// support for extraordinary visitation, by overnights a year (none for
// "0 to 127").
inline constexpr double kVisitationReduction128To147 = 0.15;
inline constexpr double kVisitationReduction148To166 = 0.20;
inline constexpr double kVisitationReduction167AndMore = 0.25;

}  // namespace brenmoor
