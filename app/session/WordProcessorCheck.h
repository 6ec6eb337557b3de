#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "session/Startup.h"

namespace brenmoor {

struct Session;

// The word processor chosen for viewing and printing documents: one line,
// written by the selector (or copied from the previous edition by the
// first-start check) and read by the launcher.
inline constexpr const char* kWordProcessorCheckFile = "brmwpcheck.txt";

// The previous edition's folder inside the configuration folder, holding its
// own brmwpcheck.txt.
inline constexpr const char* kPreviousEditionFolder = "2003";

// A program directory without brmwpcheck.txt is a new installation: the
// check and the selector both write the file, so it is there from the
// moment a word processor has been chosen.
bool IsNewInstallation(const std::filesystem::path& programDirectory);

// The previous edition's brmwpcheck.txt; empty when there is no
// configuration folder to look in.
std::filesystem::path PreviousWordProcessorCheckFile(const std::filesystem::path& configurationFolder);

// The word processor the previous edition's choice line names, found in it
// regardless of case: "WordPerfect", "Microsoft Word", "Atlantis", or empty
// when it names none of them.
std::string PreviousWordProcessorName(std::string_view line);

// The first-start word-processor check. Does nothing (and gives false) unless
// places.currentDirectory is a new installation. Otherwise it becomes the
// session's program directory, the previous edition's choice is copied there
// and the user told so; failing that the selector is started and the user
// asked to choose, once: when nothing has been chosen by the time the user
// answers, an empty choice is recorded so that the next start asks no more.
// Gives true when it ran.
bool RunFirstStartWordProcessorCheck(Session& session, const StartupPlaces& places);

}  // namespace brenmoor
