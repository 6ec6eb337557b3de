#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "session/FileChooser.h"

namespace brenmoor::testing {

// Answers the open and save dialogs from a queue (nothing queued: the
// dialog is cancelled, and the test fails unless it expected that) and
// records what each dialog was asked to show.
class FakeFileChooser : public FileChooser {
public:
    void Choose(std::filesystem::path file) { answers_.push_back(std::move(file)); }
    void Cancel() { answers_.push_back(std::nullopt); }

    std::optional<std::filesystem::path> ChooseFileToOpen(const FileDialogRequest& request) override {
        return Answer(request, false);
    }
    std::optional<std::filesystem::path> ChooseFileToSave(const FileDialogRequest& request) override {
        return Answer(request, true);
    }

    struct Asked {
        FileDialogRequest request;
        bool save;
    };
    const std::vector<Asked>& asked() const { return asked_; }

private:
    std::optional<std::filesystem::path> Answer(const FileDialogRequest& request, bool save) {
        asked_.push_back({request, save});
        if (answers_.empty()) {
            ADD_FAILURE() << "unscripted file dialog: " << request.title;
            return std::nullopt;
        }
        auto answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::deque<std::optional<std::filesystem::path>> answers_;
    std::vector<Asked> asked_;
};

}  // namespace brenmoor::testing
