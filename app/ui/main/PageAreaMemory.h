#pragma once

#include <QSize>
#include <QString>
#include <filesystem>
#include <optional>

namespace brenmoor {

// The size the main screen's page area took when every page was built, kept
// in a small file so that a later start can reserve it and build the hidden
// pages only when they are first shown. The size holds for one set-up of
// the program: the application font, the style, the screen's pixel ratio
// and the program's version; any other set-up finds nothing remembered.
class PageAreaMemory {
public:
    explicit PageAreaMemory(std::filesystem::path file);

    // The set-up the program runs with now.
    static QString CurrentKey();

    // The page area's size for the current set-up, if one was remembered.
    std::optional<QSize> Remembered() const;
    void Remember(QSize size);

private:
    std::filesystem::path file_;
};

}  // namespace brenmoor
