/*
 * Reads another client file into a case of its own, compares it with the case on screen, and lets
 * the user take over, undo, export or print the differences. ChooseCaseToCompare asks for a file
 * and hands it to ReadCaseToCompare, whose CompareOpening listener keeps the first read error and
 * whether a password was asked, so a failed read is told once at the end. TakeOtherCaseValue
 * records the on-screen values of the fields it changes so UndoTakenValues can write them back.
 * Both end with the normal pass and then the split pass. The CSV export and the document use the
 * other case's protection flag and the parents' names.
 */
#include "session/CompareCommands.h"

#include <system_error>

#include "core/documents/CaseComparisonDocument.h"
#include "core/documents/DocumentKind.h"
#include "core/engine/CaseComparisonReport.h"
#include "core/engine/GuidelineTables.h"
#include "core/model/CaseFields.h"
#include "core/storage/ClientFileOpening.h"
#include "session/ClientFileCommands.h"
#include "session/CsvFileChoice.h"
#include "session/DocumentPipeline.h"
#include "session/FileChooser.h"
#include "session/Recalculate.h"
#include "session/Session.h"
#include "session/SplitCustodyCommands.h"
#include "session/UserDialogs.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

// When the session has no dialogs, every message is dropped; each message carries the comparison
// title.
void Say(Session& session, const std::string& text, MessageIcon icon = MessageIcon::None) {
    if (session.dialogs != nullptr) session.dialogs->ShowMessage(text, kCompareTitle, icon);
}

// The opening's messages go to the user; the password is asked in a masked
// box. Read errors are told once, after the opening.
class CompareOpening : public ClientFileOpeningListener {
public:
    explicit CompareOpening(Session& session) : session_(session) {}
    // Only the first error number is kept and the read step is ignored; ReadCaseToCompare turns
    // that number into one explanation after the opening ends.
    void ReadFailed(int errorNumber, ReadStep) override {
        if (!firstError) firstError = errorNumber;
    }
    void Message(const std::string& text, bool warning) override {
        Say(session_, text, warning ? MessageIcon::Exclamation : MessageIcon::None);
    }
    // askedPassword is set before anything else, even when the user then gives no answer, so
    // protectedFile is true whenever the opening asked. An empty answer is passed on as no answer,
    // as a cancel is.
    std::optional<std::string> AskPassword(const std::string& prompt) override {
        askedPassword = true;
        if (session_.dialogs == nullptr) return std::nullopt;
        auto answer = session_.dialogs->AskPassword(prompt, kCompareTitle);
        if (answer && answer->empty()) return std::nullopt;
        return answer;
    }

    std::optional<int> firstError;
    bool askedPassword = false;

private:
    Session& session_;
};

// The dialogs start in the absolute form of the client-files folder; when that cannot be formed,
// the stored folder is used as it is.
fs::path ClientFilesFolder(const Session& session) {
    std::error_code error;
    const fs::path folder = fs::absolute(session.display.clientFilesFolder, error);
    return error ? session.display.clientFilesFolder : folder;
}

// The normal pass comes first, then the split pass; a change typed on the main screen gets the
// same two passes.
void RecalculateAfterChange(Session& session) {
    Recalculate(session);
    RecalculateSplit(session);
}

// The parents' names, as far as they are given.
std::string CaseName(const SupportCase& c) {
    // Noncustodial first: names A and B give "A / B", only A gives "A", and no names give an empty
    // string, which callers replace.
    if (c.noncustodial.name.empty() || c.custodial.name.empty()) return c.noncustodial.name + c.custodial.name;
    return c.noncustodial.name + " / " + c.custodial.name;
}

// The CSV is readable by its owner only when the other file asked for a password or the case on
// screen has one.
bool OwnerOnly(const Session& session, const OtherCase& other) {
    return other.protectedFile || !session.supportCase.filePassword.empty();
}

}  // namespace

// Client files are the first filter offered. An absent or empty choice counts as a cancel.
std::optional<OtherCase> ChooseCaseToCompare(Session& session, FileChooser& chooser) {
    FileDialogRequest request;
    request.title = "Compare with another case";
    request.filters = {{kClientFilesFilter, "*.brm"},
                       {"Brenmoor Files (*.brm, *.dat)", "*.brm;*.dat"},
                       {"All Files (*.*)", "*.*"}};
    request.folder = ClientFilesFolder(session);
    request.fileMustExist = true;
    const auto chosen = chooser.ChooseFileToOpen(request);
    if (!chosen || chosen->empty()) return std::nullopt;
    return ReadCaseToCompare(session, *chosen);
}

// The file is read into a fresh SupportCase, so session.supportCase stays untouched. A result
// comes back only when the outcome is Opened and a case was actually read.
std::optional<OtherCase> ReadCaseToCompare(Session& session, const fs::path& file) {
    CompareOpening listener(session);
    ClientFileOpening opening = ReadClientFileCase(file, SupportCase{}, listener);
    if (opening.outcome == OpenOutcome::Opened && opening.caseRead) {
        return OtherCase{file, std::move(opening.supportCase), listener.askedPassword};
    }
    // A wrong password and read failures get their message here, each ending with "not been
    // compared". When no error number was recorded, 0 is passed to ReadFailureExplanation.
    switch (opening.outcome) {
        case OpenOutcome::WrongPassword:
            Say(session, "The password you entered was not correct!\n\nThe cases have not been compared.");
            break;
        case OpenOutcome::ReadError:
        case OpenOutcome::Unreadable:
            Say(session,
                ReadFailureExplanation(file, listener.firstError.value_or(0)) +
                    "\n\nThe cases have not been compared.",
                MessageIcon::Critical);
            break;
        default:
            // The opening has said why (not a client file, the DOS edition).
            break;
    }
    return std::nullopt;
}

// The every-other-year claims join our side only when the scenario's stage is not 0. Each parent
// then brings their next dependent-children count and next filing status.
ComparedCase CaseOnScreen(const Session& session) {
    ComparedCase ours{session.supportCase, std::nullopt};
    const EveryOtherYearScenario& scenario = session.everyOtherYear;
    if (scenario.stage != 0) {
        ours.everyOtherYear = EveryOtherYearChoices{
            {scenario.noncustodial.nextDependentChildren, scenario.noncustodial.nextFilingStatus},
            {scenario.custodial.nextDependentChildren, scenario.custodial.nextFilingStatus}};
    }
    return ours;
}

// The tables are built from the program directory on every comparison, and the other case never
// brings every-other-year claims.
CaseComparison CompareWithCaseOnScreen(Session& session, const OtherCase& other) {
    GuidelineTableFiles tables(session.programDirectory);
    return CompareCases(CaseOnScreen(session), {other.supportCase, std::nullopt}, tables);
}

std::optional<TakenValues> TakeOtherCaseValue(Session& session, const OtherCase& other,
                                              const InputDifference& difference) {
    // A difference that names no fields cannot be taken: the user is pointed to Form 1, no values
    // are returned and the case is unchanged.
    if (difference.fields.empty()) {
        Say(session,
            "Claiming the children every other year is chosen for Worksheet Form 1 on the forms menu "
            "(FORM #1 - CLAIMING EVERY OTHER YEAR), not taken from another case.");
        return std::nullopt;
    }
    TakenValues taken;
    // The old values are captured before TakeDifference overwrites them. A name FindCaseField does
    // not know is skipped here, so undo cannot put that field back.
    for (const std::string& name : difference.fields) {
        if (const CaseField* field = FindCaseField(name)) taken.before.emplace_back(name, field->get(session.supportCase));
    }
    TakeDifference(session.supportCase, other.supportCase, difference);
    RecalculateAfterChange(session);
    return taken;
}

void UndoTakenValues(Session& session, const TakenValues& taken) {
    // Values are written back in the order they were recorded, through the same field table, and
    // then the case is recalculated with both passes.
    for (const auto& [name, value] : taken.before) {
        if (const CaseField* field = FindCaseField(name)) field->set(session.supportCase, value);
    }
    RecalculateAfterChange(session);
}

bool SaveComparisonAsCsv(Session& session, FileChooser& chooser, const CaseComparison& comparison,
                         const OtherCase& other) {
    // Without dialogs there is nothing to ask with, so nothing is written and the result is false.
    if (session.dialogs == nullptr) return false;
    const std::string title = "Save as CSV";
    const auto file = ChooseCsvFileToSave(*session.dialogs, chooser, title, ClientFilesFolder(session),
                                          "Comparison.csv");
    if (!file) return false;
    std::error_code why;
    // A failed write shows the path and the system's reason and returns false. A cancel in the
    // chooser has already returned false with no message.
    if (!WriteComparisonCsv(*file, comparison, OwnerOnly(session, other), &why)) {
        session.dialogs->ShowMessage("The comparison could not be saved as " + file->string() + ".\n" + why.message(),
                                     title, MessageIcon::Exclamation);
        return false;
    }
    return true;
}

void ShowComparisonDocument(Session& session, const CaseComparison& comparison, const OtherCase& other) {
    // An empty name on our side becomes "the case on screen". The other side reads like "A / B,
    // case.brm", or just "case.brm" when it has no names.
    const std::string ours = CaseName(session.supportCase);
    const std::string theirs = CaseName(other.supportCase);
    ShowDocument(session, DocumentKind::caseComparison,
                 CaseComparisonRtf(comparison, ours.empty() ? "the case on screen" : ours,
                                   (theirs.empty() ? "" : theirs + ", ") + other.file.filename().string()));
}

}  // namespace brenmoor
