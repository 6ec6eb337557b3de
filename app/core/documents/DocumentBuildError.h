#pragma once

namespace brenmoor {

// Error codes a document build reports in its failure message.
inline constexpr int kErrorUnexpected = 5;
inline constexpr int kErrorOverflow = 6;         // an amount too large to be a number
inline constexpr int kErrorOutOfMemory = 7;
inline constexpr int kErrorTableUnreadable = 53;  // a guideline table file could not be read

// Stops building a document; carries the error code for the failure message.
struct BuildStopped {
    int code;
};

// The error code of the exception being handled; call it only inside a
// catch block of a document build.
int CurrentBuildErrorCode();

}  // namespace brenmoor
