#pragma once

#include <QDialog>
#include <filesystem>
#include <vector>

#include "WordProcessors.h"

class QListWidget;

namespace brenmoor {

// brmwpselect's window: the word processors found, one to choose. OK records
// the choice in the check file; Cancel leaves it as it was. "Browse..."
// records any program the user picks, also when none was found.
class SelectorWindow : public QDialog {
    Q_OBJECT
public:
    SelectorWindow(std::vector<FoundWordProcessor> choices, std::filesystem::path checkFile,
                   std::size_t preselected, QWidget* parent = nullptr);

    QListWidget* choiceList() const { return list_; }

    void accept() override;
    void Browse();

private:
    std::vector<FoundWordProcessor> choices_;
    std::filesystem::path checkFile_;
    QListWidget* list_;
};

}  // namespace brenmoor
