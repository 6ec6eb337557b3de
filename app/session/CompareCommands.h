#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/CaseComparison.h"
#include "core/model/SupportCase.h"

namespace brenmoor {

struct Session;
class FileChooser;

inline constexpr const char* kCompareTitle = "Compare with another case";

// The other side's case, read from its client file; the case on screen is
// not touched by reading it.
struct OtherCase {
    std::filesystem::path file;
    SupportCase supportCase;
    bool protectedFile = false;
};

// Asks which client file to compare with (starting in the client-files
// folder), then reads it as ReadCaseToCompare does. Nothing when cancelled
// or when the file was not opened.
std::optional<OtherCase> ChooseCaseToCompare(Session& session, FileChooser& chooser);

// Reads a client file as the program opens it, into a case of its own: a
// protected file asks for its password in a masked box; a file that cannot
// be opened is told, and gives nothing.
std::optional<OtherCase> ReadCaseToCompare(Session& session, const std::filesystem::path& file);

// Our side: the case on screen, claiming the children every other year when
// the last Form 1 built did.
ComparedCase CaseOnScreen(const Session& session);

// The case on screen against the other case, with the guideline tables of
// the program directory.
CaseComparison CompareWithCaseOnScreen(Session& session, const OtherCase& other);

// The values of the case on screen a difference took over, to put back.
struct TakenValues {
    std::vector<std::pair<std::string, std::string>> before;  // field name, value
};

// Takes the other case's value of a difference into the case on screen and
// recalculates (with the split pass), as a change typed on the main screen.
// The every-other-year claims are no input of the case: the user is told
// and nothing changes.
std::optional<TakenValues> TakeOtherCaseValue(Session& session, const OtherCase& other,
                                              const InputDifference& difference);

// Puts back what TakeOtherCaseValue took, and recalculates.
void UndoTakenValues(Session& session, const TakenValues& taken);

// "Save as CSV...": where (starting in the client-files folder), the
// question before replacing a file, then the table as CSV; readable by its
// owner only when either case is password protected. False when cancelled
// or not written (the user is told why).
bool SaveComparisonAsCsv(Session& session, FileChooser& chooser, const CaseComparison& comparison,
                         const OtherCase& other);

// The comparison as a document in the preview, to print or save as PDF.
void ShowComparisonDocument(Session& session, const CaseComparison& comparison, const OtherCase& other);

}  // namespace brenmoor
