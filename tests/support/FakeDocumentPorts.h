#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "session/ProgramStarter.h"
#include "session/DocumentViewer.h"

namespace brenmoor::testing {

// A preview that records what it was given and can be told to refuse one of
// its steps.
class FakeDocumentViewer : public DocumentViewer {
public:
    enum class Step { none, clear, load, caption, show };
    Step failAt = Step::none;

    std::vector<std::string> calls;  // "Clear", "Load <path>", "Caption <text>", "Show"
    std::filesystem::path loaded;
    std::string caption;
    bool shown = false;

    bool Clear() override {
        calls.push_back("Clear");
        return failAt != Step::clear;
    }
    bool Load(const std::filesystem::path& rtfFile) override {
        calls.push_back("Load " + rtfFile.string());
        if (failAt == Step::load) return false;
        loaded = rtfFile;
        return true;
    }
    bool SetCaption(const std::string& text) override {
        calls.push_back("Caption " + text);
        if (failAt == Step::caption) return false;
        caption = text;
        return true;
    }
    bool Show() override {
        calls.push_back("Show");
        if (failAt == Step::show) return false;
        shown = true;
        return true;
    }
};

// Records the programs started; `startSucceeds` false plays a missing one.
class FakeProgramStarter : public ProgramStarter {
public:
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
    };
    bool startSucceeds = true;
    std::vector<Started> started;
    std::vector<std::string> broughtToFront;

    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        started.push_back({program, arguments});
        return startSucceeds;
    }
    bool BringToFront(const std::string& windowTitle) override {
        broughtToFront.push_back(windowTitle);
        return true;
    }
};

}  // namespace brenmoor::testing
