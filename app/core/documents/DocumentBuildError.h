#pragma once

#include <optional>

#include "core/documents/DocumentBuild.h"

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

// Runs a document generator: `start` prepares what the builder needs and
// emplaces it; then the builder's Build() writes the text. A failure anywhere
// gives its error code and the stage reached (`startStage` when the builder
// was not made yet); a builder that can tell what was left (Stopped()) is
// told so.
template <typename Builder, typename Start>
DocumentBuild RunDocumentBuilder(Start start, int startStage) {
    DocumentBuild build;
    std::optional<Builder> builder;
    try {
        start(builder);
        builder->Build();
        build.text = builder->Take();
        build.succeeded = true;
    } catch (...) {
        build.errorCode = CurrentBuildErrorCode();
        build.stage = builder ? builder->stage() : startStage;
        if constexpr (requires(Builder& b) { b.Stopped(); }) {
            try {
                if (builder) builder->Stopped();
            } catch (...) {
                // Only notices were left to tell; the failure is reported all the same.
            }
        }
    }
    return build;
}

}  // namespace brenmoor
