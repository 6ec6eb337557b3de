/*
 * Re-checks every client file of a folder against two sets of guideline tables.
 * ClientFilesToRecheck lists and sorts the files, and RecheckFolder passes each one to
 * RecheckClientFile. That function reads the file through a QuietOpening listener, so nothing is
 * prompted. While the outcome stays WrongPassword it retries with each given password. It then
 * turns the opening outcome into a status and note and copies the fields that identify the case.
 * Calculate runs the case with the tables before and the tables now, and CompareSupport measures
 * the change. Both table objects are shared by every file of the run.
 */
#include "core/recheck/CaseRecheck.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "core/engine/CaseCalculation.h"
#include "core/engine/SplitCustody.h"
#include "core/model/SupportCase.h"
#include "core/storage/ClientFileOpening.h"
#include "core/text/NumberPicture.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

// Listens to an opening that asks nobody anything: the password, when there
// is one to give, is the answer; messages are not shown.
class QuietOpening : public ClientFileOpeningListener {
public:
    // The pointer is not owned and must outlive the listener. A null pointer means there is no
    // password to offer, so AskPassword gives nothing.
    explicit QuietOpening(const std::string* password) : password_(password) {}
    // Only the first error number of an opening is kept. Each attempt gets its own listener, so
    // the error comes from one attempt only, and UnreadableNote later reads it.
    void ReadFailed(int errorNumber, ReadStep) override {
        if (!firstError) firstError = errorNumber;
    }
    // Messages are dropped, so a batch never stops on a window.
    void Message(const std::string&, bool) override {}
    std::optional<std::string> AskPassword(const std::string&) override {
        if (password_ == nullptr) return std::nullopt;
        return *password_;
    }

    std::optional<int> firstError;

private:
    const std::string* password_;
};

// Gives the path relative to the folder, with forward slashes. For example, folder /cases and file
// /cases/2020/a.brm give "2020/a.brm". A file outside the folder (the relative path starts with
// "..") or with no relation to it (empty) gives just its file name.
std::string NameInFolder(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") return file.filename().string();
    return relative.generic_string();
}

// The name is lowercased so that ".BRM" matches. The size test rejects a name that is only the
// extension: "x.Dat" (5 characters) is taken, ".dat" (4 characters) is not.
bool HasClientFileName(const fs::path& file) {
    const std::string name = AsciiLowerCase(file.filename().string());
    return name.size() > 4 && (name.ends_with(".brm") || name.ends_with(".dat"));
}

// An empty optional equals neither error code, so a read with no recorded error gets the general
// note.
std::string UnreadableNote(const std::optional<int>& errorNumber) {
    if (errorNumber == kErrorFileNotFound) return "The file was not found.";
    if (errorNumber == kErrorFileTooLarge) return "Far too large to be a Brenmoor client file.";
    return "The file cannot be read (it is not a plain file, or reading it is not allowed).";
}

// Notes pile up in one row, joined by a single space. For example, the 1999-layout note can be
// followed by a split-custody note and then a beyond-guidelines note.
void AddNote(std::string& note, const std::string& text) {
    if (text.empty()) return;
    if (!note.empty()) note += ' ';
    note += text;
}

// The case calculated as the program calculates it after opening the file;
// nothing, and why in `failure`, when it stops.
std::optional<RecheckSupport> CalculateSupport(const SupportCase& supportCase, GuidelineTables& tables,
                                               std::string& failure, bool& beyondGuidelines) {
    // The failure text is set only when the calculation stops. A split-custody result, when
    // present, replaces the main-screen amount.
    const CaseCalculation calculation = CalculateCase(supportCase, tables, {}, SplitPass::always);
    if (!calculation.complete) {
        failure = calculation.failure;
        return std::nullopt;
    }
    RecheckSupport support;
    beyondGuidelines = calculation.calculation.result.beyondGuidelines != 0;
    // In split custody the amount is the difference left after the offset, and its direction comes
    // from splitOwedBy. Otherwise owedBy stays empty, so SignedAmount is positive.
    if (calculation.split) {
        const SplitResult& split = calculation.split->split;
        support.split = true;
        support.monthlySupport = split.splitDifference;
        support.splitNoncustodial = split.splitSupportNoncustodial;
        support.splitCustodial = split.splitSupportCustodial;
        support.owedBy = split.splitOwedBy;
    } else {
        support.monthlySupport = calculation.calculation.result.monthlySupport;
    }
    return support;
}

// Any code other than "C" or "NC", including empty, reads as "neither parent".
std::string OwerName(const std::string& owedBy) {
    return owedBy == "C" ? "the custodial parent" : owedBy == "NC" ? "the noncustodial parent" : "neither parent";
}

// The tables before are used first. A failure there returns at once, so `now` stays empty. Because
// signed amounts are compared, a direction that flips shows as a change. For example, the
// noncustodial parent owing 100.00 before (+100.00) and the custodial parent owing 20.00 now
// (-20.00) gives a difference of -12000 cents.
void Calculate(RecheckRow& row, const SupportCase& supportCase, GuidelineTables& before, GuidelineTables& now) {
    std::string failure;
    bool beyondBefore = false;
    bool beyondNow = false;
    row.before = CalculateSupport(supportCase, before, failure, beyondBefore);
    if (!row.before) {
        row.status = RecheckStatus::NotCalculated;
        AddNote(row.note, "Not calculated with the tables before: " + failure);
        return;
    }
    row.now = CalculateSupport(supportCase, now, failure, beyondNow);
    if (!row.now) {
        row.status = RecheckStatus::NotCalculated;
        AddNote(row.note, "Not calculated with the tables now: " + failure);
        return;
    }
    // This is empty when either amount cannot be made into whole cents.
    row.change = CompareSupport(row.before->SignedAmount(), row.now->SignedAmount());
    if (!row.change) {
        row.status = RecheckStatus::NotCalculated;
        AddNote(row.note, "The calculation gave no usable amount.");
        return;
    }
    row.status = RecheckStatus::Calculated;
    if (row.before->split && row.before->owedBy != row.now->owedBy) {
        AddNote(row.note, "Split custody: " + OwerName(row.before->owedBy) + " owed the difference before, " +
                              OwerName(row.now->owedBy) + " owes it now.");
    }
    // Income beyond the guidelines only adds a note; the status stays Calculated.
    if (beyondBefore || beyondNow) {
        AddNote(row.note, "The income is beyond the guidelines (" +
                              std::string(beyondBefore && beyondNow ? "before and now"
                                          : beyondBefore           ? "before"
                                                                   : "now") +
                              "): check the support by hand.");
    }
}

}  // namespace

// Both amounts are turned into whole cents first. When the amount before is zero, any difference
// counts as substantial. The percentage is set to 0 only when both are zero; otherwise it stays
// empty, and the report shows "from $0.00".
std::optional<SupportChange> CompareSupport(double before, double now) {
    const std::optional<long long> beforeCents = WholeCents(before);
    const std::optional<long long> nowCents = WholeCents(now);
    if (!beforeCents || !nowCents) return std::nullopt;
    SupportChange change;
    change.differenceCents = *nowCents - *beforeCents;
    const long long base = std::llabs(*beforeCents);
    const long long difference = std::llabs(change.differenceCents);
    if (base == 0) {
        change.substantial = difference != 0;
        if (difference == 0) change.percentHundredths = 0;
        return change;
    }
    // In whole numbers, so that 10.00 % is exactly the mark. The cents stay
    // below 10^14, so neither product overflows.
    change.substantial = difference * 10 >= base;
    // Splitting the percentage into quotient and remainder keeps the products small. For example,
    // 50000 cents before and 55000 now give 0*10000 + 5000*10000/50000 = 1000, that is 10.00 %,
    // and 50000 >= 50000 marks it substantial. For 30000 and 32999, the result is 2999*10000/30000
    // = 999 (9.99 %), and 29990 < 30000 leaves it unmarked.
    const long long hundredths = (difference / base) * 10000 + (difference % base) * 10000 / base;
    // The work is done on absolute values, so the sign comes back from the signed difference. This
    // makes the truncation toward zero for decreases too.
    change.percentHundredths = change.differenceCents < 0 ? -hundredths : hundredths;
    return change;
}

// If the folder cannot be opened, the loop never runs. An error while stepping ends the walk but
// keeps the files found so far. A failed status check makes is_regular_file false, so that entry
// is skipped.
std::vector<fs::path> ClientFilesToRecheck(const fs::path& folder, bool subfolders) {
    std::vector<fs::path> files;
    std::error_code error;
    const auto take = [&files](const fs::directory_entry& entry) {
        std::error_code statusError;
        if (HasClientFileName(entry.path()) && entry.is_regular_file(statusError)) files.push_back(entry.path());
    };
    if (subfolders) {
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) take(*it);
    } else {
        fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) take(*it);
    }
    std::vector<std::pair<std::string, fs::path>> named;
    named.reserve(files.size());
    // Files are sorted by their lowercased name inside the folder. Equal names are then ordered by
    // path through pair comparison.
    for (fs::path& file : files) named.emplace_back(AsciiLowerCase(NameInFolder(file, folder)), std::move(file));
    std::sort(named.begin(), named.end());
    files.clear();
    for (auto& [name, file] : named) files.push_back(std::move(file));
    return files;
}

RecheckRow RecheckClientFile(const fs::path& file, const fs::path& folder, GuidelineTables& before,
                             GuidelineTables& now, const std::vector<std::string>& passwords) {
    RecheckRow row;
    row.file = file;
    row.fileName = NameInFolder(file, folder);

    // Every file starts from a fresh case, so that values an older layout
    // lacks are the program's defaults and no file borrows from another.
    const SupportCase fresh;
    // Every attempt reads into a copy of the same default case. The first attempt offers no
    // password.
    QuietOpening noPassword(nullptr);
    ClientFileOpening opening = ReadClientFileCase(file, fresh, noPassword);
    std::optional<int> firstError = noPassword.firstError;
    bool passwordTried = false;
    for (const std::string& password : passwords) {
        // The retries end as soon as an outcome is anything but WrongPassword. Empty passwords are
        // skipped and do not count as tried. firstError always comes from the latest attempt.
        if (opening.outcome != OpenOutcome::WrongPassword) break;
        if (password.empty()) continue;
        passwordTried = true;
        QuietOpening withPassword(&password);
        opening = ReadClientFileCase(file, fresh, withPassword);
        firstError = withPassword.firstError;
    }

    switch (opening.outcome) {
        case OpenOutcome::WrongPassword:
            // Having tried a password is what separates WrongPassword from Protected.
            row.status = passwordTried ? RecheckStatus::WrongPassword : RecheckStatus::Protected;
            row.note = passwordTried ? "Password protected: the password given does not open it."
                                     : "Password protected: not opened without its password.";
            return row;
        case OpenOutcome::DosEdition:
            row.status = RecheckStatus::OlderLayout;
            row.note = "A file of the Brenmoor DOS program, which is no longer supported.";
            return row;
        case OpenOutcome::NotAClientFile:
            row.status = RecheckStatus::NotAClientFile;
            row.note = "Not a Brenmoor client file.";
            return row;
        case OpenOutcome::Opened: break;
        // A read error does not return here, so whatever was read can still fill the name fields
        // below.
        case OpenOutcome::ReadError:
            row.status = RecheckStatus::Damaged;
            row.note = "Damaged or incomplete: the file ends before all of the case has been read.";
            break;
        case OpenOutcome::Unreadable:
        // A cancelled opening is reported like an unreadable file.
        case OpenOutcome::Cancelled:
            row.status = RecheckStatus::Unreadable;
            row.note = UnreadableNote(firstError);
            return row;
    }
    // With no case read, the status and note set above stand, and no case fields are filled.
    if (!opening.caseRead) return row;

    const SupportCase& supportCase = opening.supportCase;
    row.noncustodialName = supportCase.noncustodial.name;
    row.custodialName = supportCase.custodial.name;
    row.docketNumber = supportCase.documentInformation.docketNumber;
    row.supportChildren = supportCase.supportChildren;
    row.splitCustody = SplitCustodyOn(supportCase);
    // A damaged file shows what could be read to find the case by, but no
    // amounts: they would rest on values that are not in the file.
    if (row.status == RecheckStatus::Damaged) return row;
    // This note is set before Calculate, so the notes Calculate adds come after it.
    if (opening.layout == ClientFileLayout::Edition1999) {
        row.note = "A 1999 Brenmoor file: values that layout does not hold are the program's defaults.";
    }
    Calculate(row, supportCase, before, now);
    return row;
}

// `progress` gets the total number of files, so RecheckSummary can tell an early stop. When it
// returns false, the row just made is still kept.
std::vector<RecheckRow> RecheckFolder(const fs::path& folder, bool subfolders, GuidelineTables& before,
                                      GuidelineTables& now, const std::vector<std::string>& passwords,
                                      const RecheckProgress& progress) {
    const std::vector<fs::path> files = ClientFilesToRecheck(folder, subfolders);
    std::vector<RecheckRow> rows;
    rows.reserve(files.size());
    for (const fs::path& file : files) {
        rows.push_back(RecheckClientFile(file, folder, before, now, passwords));
        if (progress && !progress(rows.back(), rows.size(), files.size())) break;
    }
    return rows;
}

}  // namespace brenmoor
