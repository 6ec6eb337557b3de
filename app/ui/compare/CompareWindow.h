#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/engine/CaseComparison.h"
#include "session/CompareCommands.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;

namespace brenmoor {

struct Session;
class FileChooser;

// "Compare with another case": the case on screen against a chosen client
// file, difference by difference. The two supports stand at the top; the
// table gives each input that differs with both values, the support if only
// that input is taken from the other case and its effect, largest first,
// then what the inputs do together and the inputs without effect. A double
// click (or Enter) on a row takes the other case's value into ours, which is
// recalculated at once; Undo puts it back. Printing and PDF go through the
// preview; the table can be saved as CSV.
class CompareWindow : public QWidget {
    Q_OBJECT

public:
    // caseChanged: the case on screen was changed here (a value taken or put
    // back), so the main screen shows it again.
    CompareWindow(Session& session, FileChooser& chooser, std::function<void()> caseChanged,
                  QWidget* owner = nullptr);

    // Asks for the client file to compare with; shows the comparison when
    // one was opened.
    void ChooseAndCompare();
    // Compares with this client file (a protected one asks its password).
    void CompareWith(const std::filesystem::path& file);
    // Compares again with the case on screen as it is now.
    void Refresh();

    // Takes the other case's value of the table's row; Undo puts it back.
    void TakeRow(int tableRow);
    void Undo();

    const CaseComparison& comparison() const { return comparison_; }
    QTableWidget* table() const { return table_; }
    QLabel* supportsLabel() const { return supports_; }
    QLabel* statusLabel() const { return status_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Show(OtherCase other);
    void Fill();
    void Print();
    void SaveCsv();

    Session& session_;
    FileChooser& chooser_;
    std::function<void()> caseChanged_;
    std::optional<OtherCase> other_;
    CaseComparison comparison_;
    std::vector<TakenValues> undo_;

    QLabel* files_ = nullptr;
    QLabel* supports_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* take_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* saveCsv_ = nullptr;
};

}  // namespace brenmoor
