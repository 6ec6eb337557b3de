#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

// Tables saved for spreadsheets are CSV as RFC 4180 has it: fields separated
// by commas, records ended by CR LF, and a field that holds a comma, a double
// quote or a line break enclosed in double quotes, its quotes doubled.

std::string CsvField(std::string_view text);

// The fields as one record, with its CR LF.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace brenmoor
