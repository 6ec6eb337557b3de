/*
 * Runs the --compare command. It parses its arguments, reads the password files, opens our file
 * and theirs, compares the two cases with the guideline tables of the program directory and prints
 * the result as a text table, CSV or JSON. Open reports its own failure on err. The flag it sets
 * when either file asks for a password is passed on to the CSV writer. Every early exit returns 2
 * for a bad argument or 3 for a file, table or write that failed, so out gets the comparison only
 * when the whole run succeeded.
 */
#include "CompareCommand.h"

#include <system_error>
#include <utility>

#include "CalcOpening.h"
#include "JsonText.h"
#include "core/engine/CaseComparison.h"
#include "core/engine/CaseComparisonReport.h"
#include "core/engine/GuidelineTables.h"
#include "core/storage/ClientFile.h"
#include "core/storage/ClientFileOpening.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

// Printed on out for --help or -h, wherever it stands among the arguments.
constexpr const char* kUsage =
    "usage: brenmoor-calc --compare OURS.brm THEIRS.brm [--json] [--csv FILE]\n"
    "                     [--password-file FILE ...] [--program-dir DIR]\n"
    "  Compares our case with the other side's: both monthly supports, every input in which\n"
    "  they differ with both values, and for each the support if only that input is taken\n"
    "  from theirs, largest effect first, with what the inputs do together. Inputs that reach\n"
    "  no figure (names, notes, the affidavit) are listed as \"differs, no effect on support\".\n"
    "  --csv FILE           also write the table as CSV to FILE; --csv - prints CSV instead\n"
    "  --json               print the comparison as JSON\n"
    "  --password-file FILE passwords, one per line, tried in turn on a protected file (may be\n"
    "                       given more than once); without it a protected file asks on the terminal\n";

// The file opened over a fresh case: with each password of the files in
// turn, or with the password asked when there are none.
std::optional<SupportCase> Open(const fs::path& file, const std::vector<std::string>& passwords,
                                const std::function<std::optional<std::string>(const std::string&)>& askPassword,
                                bool& protectedFile, std::ostream& err) {
    const SupportCase fresh;
    // Overwritten by every attempt, so after the loop it holds the last opening tried.
    ClientFileOpening opening;
    // With no password files, each question gets askPassword with the file's prompt. Without
    // askPassword a protected file simply gets no password.
    if (passwords.empty()) {
        const std::string prompt = "Password for " + file.string() + ": ";
        QuietOpening listener([&]() -> std::optional<std::string> {
            // Set only when a file actually asks, so an unprotected file leaves the flag as it
            // was. The flag is shared by both files and never reset.
            protectedFile = true;
            return askPassword ? askPassword(prompt) : std::nullopt;
        });
        opening = ReadClientFileCase(file, fresh, listener);
    } else {
        // Each password is a complete new opening of the file. The loop stops at the first outcome
        // other than WrongPassword, whether success or another failure, so after the last wrong
        // password `opening` still holds WrongPassword.
        for (const std::string& password : passwords) {
            QuietOpening listener([&]() -> std::optional<std::string> {
                protectedFile = true;
                return password;
            });
            opening = ReadClientFileCase(file, fresh, listener);
            if (opening.outcome != OpenOutcome::WrongPassword) break;
        }
    }
    // Opened alone is not enough: caseRead must also be true before supportCase is taken.
    if (opening.outcome != OpenOutcome::Opened || !opening.caseRead) {
        err << "brenmoor-calc: " << file.string() << ": " << OpeningFailure(opening, file) << '\n';
        return std::nullopt;
    }
    return std::move(opening.supportCase);
}

// One side's support as a JSON object. The four split fields appear only for split custody, so a
// reader must treat them as optional.
void PrintSupportJson(std::ostream& out, const CaseSupport& s) {
    out << "{\"monthlySupport\":" << JsonNumber(s.monthlySupport) << ",\"owedBy\":" << JsonString(s.owedBy)
        << ",\"signedSupport\":" << JsonNumber(s.SignedAmount()) << ",\"text\":" << JsonString(ComparedSupportText(s))
        << ",\"netMonthlyIncomeNoncustodial\":" << JsonNumber(s.netMonthlyIncomeNoncustodial)
        << ",\"netMonthlyIncomeCustodial\":" << JsonNumber(s.netMonthlyIncomeCustodial)
        << ",\"guidelinePercentage\":" << JsonNumber(s.guidelinePercentage)
        << ",\"splitCustody\":" << (s.splitCustody ? "true" : "false");
    if (s.splitCustody) {
        out << ",\"splitSupportNoncustodial\":" << JsonNumber(s.splitSupportNoncustodial)
            << ",\"splitSupportCustodial\":" << JsonNumber(s.splitSupportCustodial)
            << ",\"splitPercentageNoncustodial\":" << JsonNumber(s.splitPercentageNoncustodial)
            << ",\"splitPercentageCustodial\":" << JsonNumber(s.splitPercentageCustodial);
    }
    out << "}";
}

// withEffect is false for inputs that reach no figure, and then supportIfTaken and effect are left
// out of the object rather than written as numbers.
void PrintDifferenceJson(std::ostream& out, const InputDifference& d, bool withEffect) {
    out << "{\"label\":" << JsonString(d.label) << ",\"parent\":" << JsonString(d.parent)
        << ",\"ours\":" << JsonString(d.ours) << ",\"theirs\":" << JsonString(d.theirs);
    if (withEffect) {
        out << ",\"supportIfTaken\":" << JsonNumber(d.supportIfTaken) << ",\"effect\":" << JsonNumber(d.effect);
    }
    out << ",\"fields\":[";
    for (std::size_t i = 0; i < d.fields.size(); ++i) out << (i ? "," : "") << JsonString(d.fields[i]);
    out << "]}";
}

// Keys in order are ours, theirs, difference, the differences with effects in the comparison's
// order, interaction, then withoutEffect; a newline ends the output.
void PrintJson(std::ostream& out, const CaseComparison& c) {
    out << "{\"ours\":";
    PrintSupportJson(out, c.ours);
    out << ",\"theirs\":";
    PrintSupportJson(out, c.theirs);
    out << ",\"difference\":" << JsonNumber(c.wholeDifference) << ",\"differences\":[";
    for (std::size_t i = 0; i < c.differences.size(); ++i) {
        if (i) out << ',';
        PrintDifferenceJson(out, c.differences[i], true);
    }
    out << "],\"interaction\":" << JsonNumber(c.interaction) << ",\"withoutEffect\":[";
    for (std::size_t i = 0; i < c.withoutEffect.size(); ++i) {
        if (i) out << ',';
        PrintDifferenceJson(out, c.withoutEffect[i], false);
    }
    out << "]}\n";
}

}  // namespace

int RunCompareCommand(const std::vector<std::string>& arguments, const fs::path& defaultProgramDirectory,
                      std::ostream& out, std::ostream& err,
                      const std::function<std::optional<std::string>(const std::string&)>& askPassword) {
    std::vector<fs::path> files;
    std::optional<fs::path> csv;
    std::vector<fs::path> passwordFiles;
    fs::path programDirectory = defaultProgramDirectory;
    bool json = false;
    // Help is looked for before any parsing, so --help wins even when other arguments would be
    // refused.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            out << kUsage;
            return 0;
        }
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--json") {
            json = true;
        } else if (argument == "--compare") {
            // --compare takes the next two arguments. For {"--compare","a.brm"}, i is 0 and i + 2
            // = 2 is not below the size 2, so it is refused; empty names are refused too.
            if (i + 2 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 2].empty()) {
                err << "brenmoor-calc: --compare needs two client files, ours and theirs\n";
                return 2;
            }
            if (!files.empty()) {
                err << "brenmoor-calc: --compare is given twice\n";
                return 2;
            }
            files = {arguments[i + 1], arguments[i + 2]};
            i += 2;
        } else if (argument == "--csv" || argument == "--password-file" || argument == "--program-dir") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                err << "brenmoor-calc: " << argument << (argument == "--program-dir" ? " needs a folder\n" : " needs a file\n");
                return 2;
            }
            const fs::path value = arguments[++i];
            if (argument == "--program-dir") {
                programDirectory = value;
            } else if (argument == "--password-file") {
                passwordFiles.push_back(value);
            } else if (csv) {
                err << "brenmoor-calc: --csv is given twice\n";
                return 2;
            } else {
                csv = value;
            }
        } else {
            // Any other argument, a stray file name included, is refused with exit 2.
            err << "brenmoor-calc: --compare takes no '" << EscapeLineBreaks(argument) << "' (--compare --help)\n";
            return 2;
        }
    }
    if (files.empty()) {
        err << "brenmoor-calc: --compare needs two client files, ours and theirs\n";
        return 2;
    }
    // A CSV file and JSON can go together; only CSV on the output would clash with the JSON
    // printed there.
    if (json && csv && *csv == "-") {
        err << "brenmoor-calc: --json and --csv - both print the comparison; choose one\n";
        return 2;
    }

    // Lines of every password file, in the order the files were given, with empty lines dropped;
    // the same list is tried on both files.
    std::vector<std::string> passwords;
    for (const fs::path& file : passwordFiles) {
        const auto lines = ReadTextLines(file);
        if (!lines) {
            err << "brenmoor-calc: " << file.string() << ": the password file cannot be read\n";
            return 3;
        }
        for (const std::string& line : *lines) {
            if (!line.empty()) passwords.push_back(line);
        }
    }
    bool protectedFile = false;
    // Ours is opened first; if it fails, theirs is never opened and nothing is asked for it.
    const std::optional<SupportCase> ours = Open(files[0], passwords, askPassword, protectedFile, err);
    if (!ours) return 3;
    const std::optional<SupportCase> theirs = Open(files[1], passwords, askPassword, protectedFile, err);
    if (!theirs) return 3;

    GuidelineTableFiles tables(programDirectory);
    const CaseComparison comparison = CompareCases({*ours, std::nullopt}, {*theirs, std::nullopt}, tables);
    // An incomplete comparison names its failure together with the program directory, where the
    // tables come from.
    if (!comparison.complete) {
        err << "brenmoor-calc: " << comparison.failure << " (program directory " << programDirectory.string() << ")\n";
        return 3;
    }
    // The CSV file is written before anything is printed, so a write failure returns 3 with
    // nothing on out.
    if (csv && *csv != "-") {
        std::error_code why;
        if (!WriteComparisonCsv(*csv, comparison, protectedFile, &why)) {
            err << "brenmoor-calc: " << csv->string() << ": cannot be written (" << why.message() << ")\n";
            return 3;
        }
    }
    // Exactly one form goes to out: JSON first, then CSV on the output, else the text table.
    if (json) {
        PrintJson(out, comparison);
    } else if (csv && *csv == "-") {
        out << ComparisonCsv(comparison);
    } else {
        out << ComparisonTextTable(comparison);
    }
    return 0;
}

}  // namespace brenmoor
