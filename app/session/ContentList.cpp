/*
 * Holds the fixed topic list behind "Find" and answers three questions about a topic: whether the
 * main screen stays up, whether choosing it runs a case command, and which topic a typed key
 * highlights. ContentTopics builds the list once, as a function-local static, and returns it by
 * reference, so an index from TopicForKey refers to the same entry for the life of the program.
 * Each entry gives a place. Main-screen, information-window, affidavit and override entries also
 * give an entry number, and a few main-screen entries name the noncustodial amount or the name
 * input that gets the cursor.
 */
#include "session/ContentList.h"

#include <string>

namespace brenmoor {

// The static is built on the first call only. Entry order matters beyond display: TopicForKey
// returns the first entry that starts with a letter, so moving an entry can change which topic a
// key selects. Several names lead to the same place and entry, such as the six address, phone and
// ID topics that open information entry 3.
const std::vector<ContentTopic>& ContentTopics() {
    using P = TopicPlace;
    using I = AmountKind;
    // Three topics have no place of their own: "Child Names & Information"
    // leads to the qualified additional dependents of the information window
    // (the children's names and birth dates), "Cover Sheet" to the forms
    // window with the cover page, "State Where Married" to the parent
    // information with the date of marriage.
    static const std::vector<ContentTopic> topics = {
    {"Additional Tax Credits", P::creditsWindow},
    {"Address - Custodial", P::informationWindow, 3},
    {"Address - Law Firm", P::informationWindow, 6},
    {"Address - Noncustodial", P::informationWindow, 3},
    {"Affiant Requests - Affidavit", P::affidavitWindow, 32},
    {"Affidavit Of Financial Status", P::affidavitWindow, 2},
    {"Alimony - Income", P::mainScreen, 2},
    {"Alimony - Prior Order - Deduction", P::mainScreen, 6},
    {"Analysis", P::analysis},
    {"Blind Tax Credit", P::mainScreen, 5},
    {"Calculation Overrides", P::overrides, 8},
    {"Cash And Bank Accounts - Affidavit", P::affidavitWindow, 9},
    {"Chart - Support Against Income", P::supportChart},
    {"Child And Spouse Support - Expenses, Affidavit", P::affidavitWindow, 26},
    {"Child Care", P::mainScreen, 6},
    {"Child Care - Expense, Affidavit", P::affidavitWindow, 25},
    {"Child Names & Information", P::informationWindow, 26},
    {"Child Support - Deduction", P::mainScreen, 6},
    {"Child Tax Credit", P::creditsWindow},
    {"Clear", P::startOver},
    {"Compare With Another Case", P::compareCases},
    {"County Where Filing", P::informationWindow, 7},
    {"Cover Page - Affidavit", P::affidavitWindow, 3},
    {"Cover Page - Child Support", P::formsWindow},
    {"Cover Sheet", P::formsWindow},
    {"Date", P::informationWindow, 23},
    {"Date - Affidavit", P::affidavitWindow, 3},
    {"Date Of Marriage", P::informationWindow, 3},
    {"Dates Of Birth", P::informationWindow, 3},
    {"Dependents - Tax", P::mainScreen, 5},
    {"Dependents - Worksheet Form #2", P::informationWindow, 24},
    {"Deviations From Guidelines", P::informationWindow, 16},
    {"Division I - Net Worth - Affidavit", P::affidavitWindow, 4},
    {"Division II - Income & Expenses - Affidavit", P::affidavitWindow, 15},
    {"Docket / Equity Number", P::informationWindow, 9},
    {"Donations And Gifts - Expenses, Affidavit", P::affidavitWindow, 28},
    {"Driver's License Number", P::informationWindow, 3},
    {"Earned Income Credit", P::mainScreen, 5},
    {"Education - Expenses, Affidavit", P::affidavitWindow, 23},
    {"Employer Address", P::informationWindow, 4},
    {"Employer Information", P::informationWindow, 4},
    {"Employer Phone Number", P::informationWindow, 4},
    {"Estimated Income Of Custodial", P::informationWindow, 15},
    {"Estimated Income Of Noncustodial", P::informationWindow, 15},
    {"Exhibit Notice", P::informationWindow, 8},
    {"Extraordinary Visitation", P::mainScreen, 7},
    {"House & Residence - Expenses, Affidavit", P::affidavitWindow, 19},
    {"Household Contents - Assets, Affidavit", P::affidavitWindow, 10},
    {"Income", P::mainScreen, 2},
    {"Income Imputed To Custodial", P::informationWindow, 14},
    {"Income Imputed To Noncustodial", P::informationWindow, 14},
    {"Income Information - Affidavit", P::affidavitWindow, 16},
    {"Income Sources", P::informationWindow, 25},
    {"Installments And Other Debts - Affidavit", P::affidavitWindow, 31},
    {"Insurance - Expenses, Affidavit", P::affidavitWindow, 24},
    {"Interest - Finance", P::financeCalculator},
    {"Interest - Income", P::mainScreen, 2},
    {"IPERS", P::mainScreen, 6},
    {"Lawyer's Name & Pin #", P::informationWindow, 5},
    {"Less Other Debts - Assets, Affidavit", P::affidavitWindow, 13},
    {"Life Insurance - Expenses, Affidavit", P::affidavitWindow, 24},
    {"Mailing Address - Custodial", P::informationWindow, 3},
    {"Mailing Address - Noncustodial", P::informationWindow, 3},
    {"Mandatory Pension", P::mainScreen, 6, I::MandatoryPension},
    {"Medical - Expenses, Affidavit", P::affidavitWindow, 22},
    {"Medical Insurance", P::mainScreen, 6, I::MedicalInsurance},
    {"Medical Support Paid", P::mainScreen, 6, I::UnreimbursedMedical},
    {"Miscellaneous - Expenses, Affidavit", P::affidavitWindow, 30},
    {"Monetary, Banking, Legal - Expenses, Affidavit", P::affidavitWindow, 29},
    {"Noncustodial Visitation Days", P::mainScreen, 7},
    {"Number Of Children For Support", P::mainScreen, 7},
    {"Other Assets - Assets, Affidavit", P::affidavitWindow, 11},
    {"Other Deductions", P::mainScreen, 6},
    {"Other Income", P::mainScreen, 3},
    {"Over Age 65 Tax Credit", P::mainScreen, 5},
    {"Parent Financial Statement", P::informationWindow, 25},
    {"Parent Names", P::mainScreen, 1, std::nullopt, true},
    {"Pension's, Keogh's, Ira's - Assets, Affidavit", P::affidavitWindow, 12},
    {"Personal & Incidental - Expenses, Affidavit", P::affidavitWindow, 20},
    {"Personal Expenses - Expenses, Affidavit", P::affidavitWindow, 20},
    {"Petitioner / Respondent", P::informationWindow, 2},
    {"PIN # of Lawyer", P::informationWindow, 5},
    {"Printing", P::formsWindow},
    {"Qualified Additional Dependents", P::mainScreen, 4},
    {"Qualified Dependents Information", P::informationWindow, 26},
    {"Real Estate - Assets, Affidavit", P::affidavitWindow, 5},
    {"Recommended Support Amount", P::informationWindow, 17},
    {"Recreation And Hobbies - Expenses, Affidavit", P::affidavitWindow, 27},
    {"Residential Arrangements - Affidavit", P::affidavitWindow, 17},
    {"Retainer Fee - Attorney, Affidavit", P::affidavitWindow, 14},
    {"Reversing Information", P::reverse},
    {"School District Surtax", P::creditsWindow},
    {"Securities - Assets, Affidavit", P::affidavitWindow, 8},
    {"Self-Employment", P::mainScreen, 2, I::SelfEmploymentIncome},
    {"Social Security Numbers", P::informationWindow, 3},
    {"Source of Income", P::informationWindow, 25},
    {"Split Custody", P::split},
    {"Spousal Support - Deduction", P::mainScreen, 6, I::PriorSpousalSupport},
    {"State Where Married", P::informationWindow, 3},
    {"Tax Credits", P::creditsWindow},
    {"Tax Filing Status", P::mainScreen, 5},
    {"Tax Information", P::mainScreen, 5},
    {"Tax Overrides", P::overrides, 8},
    {"Telephone Number - Custodial", P::informationWindow, 3},
    {"Telephone Number - Noncustodial", P::informationWindow, 3},
    {"Transportation - Expenses, Affidavit", P::affidavitWindow, 21},
    {"Union Dues", P::mainScreen, 6},
    {"Vehicles - Assets, Affidavit", P::affidavitWindow, 6},
    {"Wages", P::mainScreen, 2, I::WageIncome},
    {"Who You Represent", P::informationWindow, 2},
    {"Worksheet Information", P::mainScreen, 10},
    };
    // Callers get a reference to the one static list, never a copy, so pointers and indices into
    // it stay valid.
    return topics;
}

// The credits topics are told apart by name because four topics share creditsWindow. "Child Tax
// Credit" and "Additional Tax Credits" keep the main screen, while "Tax Credits" and "School
// District Surtax" hide it. The string_view comparison compares the characters of name, not the
// pointer.
bool KeepsMainScreen(const ContentTopic& topic) {
    const std::string_view name = topic.name;
    // The support chart opens beside the main screen, as its Chart button does.
    return name == "Child Tax Credit" || name == "Additional Tax Credits" || topic.place == TopicPlace::supportChart;
}

// In the list these are "Clear", "Reversing Information" and "Split Custody", the only topics with
// these three places.
bool RunsCaseCommand(const ContentTopic& topic) {
    return topic.place == TopicPlace::startOver || topic.place == TopicPlace::reverse ||
           topic.place == TopicPlace::split;
}

// Worked cases: 'c' becomes 'C' and gives index 10, "Calculation Overrides". 'g' has no topic and
// neither has 'F', so it falls back to 'E' and gives index 37, "Earned Income Credit". 'k' falls
// through 'J' to index 48, "Income".
std::size_t TopicForKey(char key) {
    if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
    // A digit, punctuation or any other non-letter selects the first topic.
    if (key < 'A' || key > 'Z') return 0;
    const auto& topics = ContentTopics();
    // For each letter, counting down from the key, the whole list is scanned in list order. The
    // first match is therefore the earliest entry with that letter, not necessarily the
    // alphabetically smallest name.
    for (char letter = key; letter >= 'A'; --letter) {
        for (std::size_t i = 0; i < topics.size(); ++i) {
            if (topics[i].name[0] == letter) return i;
        }
    }
    // Reached only when no topic starts with the key or any letter before it.
    return 0;
}

}  // namespace brenmoor
