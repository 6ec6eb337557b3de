#pragma once

#include <functional>
#include <string>

namespace brenmoor {

// What a document generator produced: the RTF text, or the error code and
// the stage at which it stopped (for the failure message).
struct DocumentBuild {
    bool succeeded = false;
    std::string text;
    int errorCode = 0;
    int stage = 0;
};

// Where a generator sends the messages it shows while it builds.
using DocumentNotice = std::function<void(const std::string&)>;

}  // namespace brenmoor
