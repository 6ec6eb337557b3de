#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/recheck/CaseRecheck.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace brenmoor {

struct Session;
class FileChooser;
class GuidelineTables;

// "Re-check all cases": every client file of the client-files folder
// calculated with the guideline tables before and now, in a sortable table
// with the changes of 10 % or more marked. The files are read a few at a
// time between the events of the program, so the main screen stays usable
// and Cancel stops at once; what was done stays in the table.
class RecheckWindow : public QWidget {
    Q_OBJECT

public:
    // openCase: opens a client file as OPEN A FILE does (a double click on a row).
    RecheckWindow(Session& session, FileChooser& chooser, std::function<void(const std::filesystem::path&)> openCase,
                  QWidget* owner = nullptr);
    ~RecheckWindow() override;

    // Shows the window for the client-files folder of the moment and starts
    // the re-check, unless one is running or the tables before are unknown.
    void ShowAndStart();

    // How long one step may read files before the program's events have
    // their turn; at least one file is read per step.
    void SetStepMilliseconds(int milliseconds) { stepMilliseconds_ = milliseconds; }

    bool Running() const;
    const std::vector<RecheckRow>& rows() const { return rows_; }
    QTableWidget* table() const { return table_; }
    QProgressBar* progressBar() const { return progress_; }

protected:
    // Closing the window stops a re-check that is running.
    void closeEvent(QCloseEvent* event) override;

private:
    void Start();
    void StartPasswordPass(std::vector<std::pair<std::filesystem::path, std::string>> passwords);
    void Step();
    void Cancel();
    void Finish(bool stopped);
    void ShowRow(const RecheckRow& row, int index, bool replace);
    void ChooseTablesBefore();
    void SaveCsv();
    void OpenRow(int tableRow);
    std::vector<RecheckRow> RowsInTableOrder() const;

    Session& session_;
    FileChooser& chooser_;
    std::function<void(const std::filesystem::path&)> openCase_;
    int stepMilliseconds_ = 30;

    // The run: the files to read, the next one, the tables, and in the
    // password pass the password of each file.
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> files_;
    std::size_t next_ = 0;
    std::unique_ptr<GuidelineTables> before_;
    std::unique_ptr<GuidelineTables> now_;
    std::map<std::filesystem::path, std::string> passwords_;
    bool passwordPass_ = false;
    std::vector<RecheckRow> rows_;

    QLabel* folderLabel_ = nullptr;
    QCheckBox* subfolders_ = nullptr;
    QLineEdit* tablesBefore_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* saveCsv_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* table_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace brenmoor
