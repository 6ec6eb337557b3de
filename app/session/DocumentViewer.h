#pragma once

#include <filesystem>
#include <string>

namespace brenmoor {

// The preview window as the document pipeline sees it. Each step reports
// whether it worked, because a failing preview hands the file to the word
// processor instead.
class DocumentViewer {
public:
    virtual ~DocumentViewer() = default;
    virtual bool Clear() = 0;
    virtual bool Load(const std::filesystem::path& rtfFile) = 0;
    virtual bool SetCaption(const std::string& caption) = 0;
    virtual bool Show() = 0;
};

}  // namespace brenmoor
