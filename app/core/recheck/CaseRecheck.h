#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brenmoor {

class GuidelineTables;

// Which cases of a folder of client files come out differently with other
// guideline tables, and by how much: each file is read as the program opens
// it (without any question, and never written to), calculated with the
// tables before and the tables now, and reported in one row. A change of ten
// percent or more of the support is marked, since the law treats it as a
// substantial change of circumstances.

enum class RecheckStatus {
    Calculated,      // both amounts are there
    NotCalculated,   // read, but a calculation stopped; `note` says why
    Protected,       // password protected and not opened: no password given
    WrongPassword,   // password protected; no password given opens it
    Damaged,         // ends before the whole case was read
    OlderLayout,     // a file of the DOS edition, which is no longer read
    NotAClientFile,  // named like a client file, but is none
    Unreadable,      // missing, not a plain file, too large or not readable
};

// One calculation of a case: the support as the main screen shows it
// (in split custody the difference left after the offset), and in split
// custody each parent's split support and who owes the difference.
struct RecheckSupport {
    double monthlySupport = 0;
    bool split = false;
    double splitNoncustodial = 0;  // the noncustodial parent's support for the children with the custodial parent
    double splitCustodial = 0;     // the custodial parent's support for the children with the noncustodial parent
    std::string owedBy;            // "NC", "C", or empty when the two are equal

    // The support with its direction: what the noncustodial parent pays,
    // negative when the custodial parent owes it (split custody).
    double SignedAmount() const { return owedBy == "C" ? -monthlySupport : monthlySupport; }
};

// How the support changed, in whole cents as the amounts are shown.
struct SupportChange {
    long long differenceCents = 0;  // now less before, signed
    // The difference as hundredths of a percent of the amount before,
    // truncated toward zero so that a change shown as 10.00 % is one that
    // reaches the mark; nothing when the amount before was 0.
    std::optional<long long> percentHundredths;
    // Ten percent or more of the amount before (any change from 0).
    bool substantial = false;
};

// Compares two support amounts; nothing when either is not a finite amount
// of sensible size.
std::optional<SupportChange> CompareSupport(double before, double now);

struct RecheckRow {
    std::filesystem::path file;
    // The file as the report names it: its path inside the folder.
    std::string fileName;
    RecheckStatus status = RecheckStatus::Unreadable;
    // Why the file was not calculated, or what to know about the amounts
    // (an older layout, a direction that changed in split custody).
    std::string note;
    // What could be read of the case (nothing of a file not opened).
    std::string noncustodialName;
    std::string custodialName;
    std::string docketNumber;
    std::string supportChildren;
    bool splitCustody = false;
    std::optional<RecheckSupport> before;
    std::optional<RecheckSupport> now;
    // When both amounts are there.
    std::optional<SupportChange> change;

    bool Substantial() const { return change && change->substantial; }
};

// The client files of a folder, as its file list shows them (names ending in
// ".brm" or ".dat", in any letter case; plain files only), sorted by their
// path inside the folder; with `subfolders`, those of every folder below it
// as well. A folder that cannot be read gives nothing.
std::vector<std::filesystem::path> ClientFilesToRecheck(const std::filesystem::path& folder, bool subfolders);

// Re-checks one file of `folder`. A protected file is opened only with one of
// `passwords` (tried in order); without them it is reported as protected and
// nothing of it is shown. A file that cannot be calculated says why.
RecheckRow RecheckClientFile(const std::filesystem::path& file, const std::filesystem::path& folder,
                             GuidelineTables& before, GuidelineTables& now,
                             const std::vector<std::string>& passwords = {});

// Called after each file with its row and how many of how many files are
// done; returning false stops the re-check there.
using RecheckProgress = std::function<bool(const RecheckRow& row, std::size_t done, std::size_t total)>;

// Re-checks the client files of a folder in order; `passwords` are tried on
// every protected file. Stops early when `progress` says so, and returns the
// rows made until then.
std::vector<RecheckRow> RecheckFolder(const std::filesystem::path& folder, bool subfolders, GuidelineTables& before,
                                      GuidelineTables& now, const std::vector<std::string>& passwords = {},
                                      const RecheckProgress& progress = {});

}  // namespace brenmoor
