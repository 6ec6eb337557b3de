/*
 * Runs the --recheck command. It parses its arguments, finds the folder of the tables before,
 * makes sure both sets of tables are usable and reads the password file. It then has RecheckFolder
 * calculate one row per client file with both sets. The rows go to a CSV file, to JSON, to CSV on
 * the output, or to a text table with a summary line. Argument errors return 2, and a failure of
 * the folder, a table set, the password file or the CSV write returns 3 after one line on err.
 */
#include "RecheckCommand.h"

#include <optional>
#include <system_error>

#include "JsonText.h"
#include "core/engine/GuidelineTable.h"
#include "core/engine/GuidelineTables.h"
#include "core/recheck/CaseRecheck.h"
#include "core/engine/PreviousTables.h"
#include "core/recheck/RecheckReport.h"
#include "core/storage/ClientFile.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: brenmoor-calc --recheck FOLDER [--tables-before DIR] [--csv FILE] [--json] [--subfolders]\n"
    "                     [--password-file FILE] [--program-dir DIR]\n"
    "  Re-checks every client file (*.brm, *.dat) of FOLDER: each case is calculated with the\n"
    "  guideline tables before and now, and one row shows the parents, the docket number, the\n"
    "  support before and now, the difference, and \"Yes\" when it is 10 % or more. No file is\n"
    "  written to; a protected file is opened only with a password of --password-file (one per\n"
    "  line, each tried in turn).\n"
    "  --tables-before DIR  the old tables (default: the newest set the updater kept in\n"
    "                       PROGRAM-DIR/previous-tables/); the tables now are PROGRAM-DIR's\n"
    "  --csv FILE           also write the rows as CSV to FILE; --csv - prints CSV instead of the table\n"
    "  --json               print the rows as JSON, each by name\n"
    "  --subfolders         the client files of every folder below FOLDER as well\n";

// Written as null in JSON when the row has no support for that set of tables.
std::string Support(const std::optional<RecheckSupport>& support) {
    return support ? JsonNumber(support->monthlySupport) : "null";
}

// The split amounts appear only when there is support and custody is split; otherwise the value is
// null, so the key is always present.
std::string Split(const std::optional<RecheckSupport>& support) {
    if (!support || !support->split) return "null";
    return "{\"noncustodialPays\":" + JsonNumber(support->splitNoncustodial) +
           ",\"custodialPays\":" + JsonNumber(support->splitCustodial) + ",\"owedBy\":" + JsonString(support->owedBy) +
           "}";
}

void PrintJson(std::ostream& out, const fs::path& folder, const fs::path& before, const fs::path& now,
               const std::vector<RecheckRow>& rows) {
    out << "{\"folder\":" << JsonString(folder.string()) << ",\"tablesBefore\":" << JsonString(before.string())
        << ",\"tablesNow\":" << JsonString(now.string()) << ",\"rows\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RecheckRow& row = rows[i];
        // differenceCents and percentHundredths are whole numbers. Dividing by 100 turns 1250
        // cents into 12.5 and 1034 hundredths into 10.34 percent, and a change without a
        // percentage writes null for it.
        const std::optional<SupportChange>& change = row.change;
        out << (i == 0 ? "" : ",") << "{\"file\":" << JsonString(row.fileName)
            << ",\"path\":" << JsonString(row.file.string())
            << ",\"status\":" << JsonString(RecheckStatusName(row.status)) << ",\"note\":" << JsonString(row.note)
            << ",\"noncustodialName\":" << JsonString(row.noncustodialName)
            << ",\"custodialName\":" << JsonString(row.custodialName)
            << ",\"docketNumber\":" << JsonString(row.docketNumber)
            << ",\"supportChildren\":" << JsonString(row.supportChildren)
            << ",\"splitCustody\":" << (row.splitCustody ? "true" : "false")
            << ",\"supportBefore\":" << Support(row.before) << ",\"supportNow\":" << Support(row.now)
            << ",\"difference\":"
            << (change ? JsonNumber(static_cast<double>(change->differenceCents) / 100.0) : "null")
            << ",\"differencePercent\":"
            << (change && change->percentHundredths
                    ? JsonNumber(static_cast<double>(*change->percentHundredths) / 100.0)
                    : "null")
            << ",\"substantialChange\":" << (row.Substantial() ? "true" : "false")
            << ",\"splitBefore\":" << Split(row.before) << ",\"splitNow\":" << Split(row.now) << "}";
    }
    out << "]}\n";
}

// Names the tables of a folder that cannot be used; false (after saying so)
// when none of them can.
bool TablesUsable(const fs::path& folder, const std::string& which, std::ostream& err) {
    const std::vector<std::string> unusable = UnusableGuidelineTables(folder);
    // A list of five, as many as the names brmnoc1 to brmnoc5 in the message, is taken to mean no
    // table is usable. With fewer, each unusable one is named and the check still passes.
    if (unusable.size() == 5) {
        err << "brenmoor-calc: " << folder.string() << " holds no guideline tables (brmnoc1 ... brmnoc5) for the "
            << which << "\n";
        return false;
    }
    for (const std::string& name : unusable) {
        err << "brenmoor-calc: the " << which << " have no usable " << name << " in " << folder.string()
            << ": cases that need it are not calculated\n";
    }
    return true;
}

}  // namespace

int RunRecheckCommand(const std::vector<std::string>& arguments, const fs::path& defaultProgramDirectory,
                      std::ostream& out, std::ostream& err) {
    std::optional<fs::path> folder;
    std::optional<fs::path> tablesBefore;
    std::optional<fs::path> csv;
    std::optional<fs::path> passwordFile;
    fs::path programDirectory = defaultProgramDirectory;
    bool json = false;
    bool subfolders = false;
    // Help is checked as each argument is reached, so a refused argument before it ends the run
    // first. A --help taken as the value of an option is not seen as help.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            out << kUsage;
            return 0;
        }
        if (argument == "--json") {
            json = true;
        } else if (argument == "--subfolders") {
            subfolders = true;
        } else if (argument == "--recheck" || argument == "--tables-before" || argument == "--csv" ||
                   argument == "--password-file" || argument == "--program-dir") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                err << "brenmoor-calc: " << argument
                    << (argument == "--recheck" || argument == "--tables-before" || argument == "--program-dir"
                            ? " needs a folder\n"
                            : " needs a file\n");
                return 2;
            }
            const fs::path value = arguments[++i];
            // For --program-dir the chosen target is not used, and that option may repeat with the
            // last folder winning. Each of the other four may be given only once.
            std::optional<fs::path>& target = argument == "--recheck"         ? folder
                                              : argument == "--tables-before" ? tablesBefore
                                              : argument == "--csv"           ? csv
                                                                              : passwordFile;
            if (argument == "--program-dir") {
                programDirectory = value;
            } else if (target) {
                err << "brenmoor-calc: " << argument << " is given twice\n";
                return 2;
            } else {
                target = value;
            }
        } else {
            err << "brenmoor-calc: --recheck takes no '" << EscapeLineBreaks(argument) << "' (--recheck --help)\n";
            return 2;
        }
    }
    // A CSV file and JSON can go together; only CSV on the output would clash with the JSON.
    if (json && csv && *csv == "-") {
        err << "brenmoor-calc: --json and --csv - both print the rows; choose one\n";
        return 2;
    }

    std::error_code error;
    if (!fs::is_directory(*folder, error)) {
        err << "brenmoor-calc: " << folder->string() << ": no such folder\n";
        return 3;
    }
    // Without --tables-before, the newest kept set is looked for under the program directory.
    // Finding none is a failure, not a fallback to the tables now.
    if (!tablesBefore) {
        tablesBefore = PreviousTablesFolder(programDirectory);
        if (!tablesBefore) {
            err << "brenmoor-calc: no previous guideline tables in " << (programDirectory / "previous-tables").string()
                << "; name the folder of the old tables with --tables-before DIR\n";
            return 3;
        }
    }
    // The tables before are checked first; if they fail, the tables now are neither checked nor
    // reported.
    if (!TablesUsable(*tablesBefore, "tables before", err) || !TablesUsable(programDirectory, "tables now", err)) {
        return 3;
    }
    // Every line of the password file is kept in file order, empty lines included. Without the
    // option the list is empty.
    std::vector<std::string> passwords;
    if (passwordFile) {
        const auto lines = ReadTextLines(*passwordFile);
        if (!lines) {
            err << "brenmoor-calc: " << passwordFile->string() << ": the password file cannot be read\n";
            return 3;
        }
        passwords = *lines;
    }

    GuidelineTableFiles before(*tablesBefore);
    GuidelineTableFiles now(programDirectory);
    // Both table sets and the passwords go to RecheckFolder, which returns the rows that every
    // output below is made from.
    const std::vector<RecheckRow> rows = RecheckFolder(*folder, subfolders, before, now, passwords);

    // The CSV file is written before any output, so a write failure returns 3 with nothing
    // printed.
    if (csv && *csv != "-") {
        std::error_code why;
        if (!WriteRecheckCsv(*csv, rows, &why)) {
            err << "brenmoor-calc: " << csv->string() << ": cannot be written (" << why.message() << ")\n";
            return 3;
        }
    }
    if (json) {
        PrintJson(out, *folder, *tablesBefore, programDirectory, rows);
    } else if (csv && *csv == "-") {
        out << RecheckCsv(rows);
    } else {
        // The default output is the table, then the summary line, each ended by a newline.
        out << RecheckTextTable(rows) << '\n' << RecheckSummary(rows, rows.size()) << '\n';
    }
    return 0;
}

}  // namespace brenmoor
