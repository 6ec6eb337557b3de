#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/affidavit/AffidavitFields.h"
#include "ui/affidavit/AffidavitScreenPage.h"

class QHBoxLayout;
class QListWidget;
class QPushButton;

namespace brenmoor {

class MoneyBox;

// The shape of the asset, expense and installment pages: a description box
// with amount boxes beside it, Clear, Add (Replace when the description
// names a line) and Delete, and a fixed-pitch list of the lines the core
// builds and reads. Typing a description that names a line selects it and
// fills the other boxes; clicking a line fills every box.
class AffidavitListPage : public AffidavitScreenPage {
    Q_OBJECT

public:
    void Reset() override { ClearEntry(); }
    bool TakeEvent(QObject* watched, QEvent* event) override;

protected:
    struct ListRules {
        const char* namePrefix;  // "Asset": "AssetClear", "AssetAdd", "AssetDelete"
        QString clear;
        QString add;
        QString replace;
        QString remove;
        const char* noDescription;          // told when Add finds no description
        const char* noSelection = nullptr;  // told when Delete finds no line selected
        bool sorted = true;                 // Add puts a line at its sorted place
        bool listAfterAdd = true;           // the list takes the focus after Add
    };
    AffidavitListPage(Session& session, AffidavitFields& fields, ListRules rules);

    // The parts, made in the page's order. The description box is bound to
    // `field` and watched for a line it names.
    QLineEdit* DescriptionBox(const char* name, int maxLength, AffidavitFields::Field field);
    QHBoxLayout* Buttons(bool boldAdd);
    QListWidget* List(const char* name);
    QPushButton* ReturnToMenuButton(const char* name);
    static QLabel* FixedPitchCaption(const std::string& text);
    // Enter in the box commits its amount and moves on to the list.
    void EnterGoesToList(MoneyBox* box) { enterGoesToList_.push_back(box); }

    void ShowLines(const std::vector<std::string>& lines);
    void Add();
    void ClearEntry();

    // The boxes beside the description show the line it names.
    virtual void ShowNamedLine(const std::string& line) = 0;
    // Every box shows a clicked line.
    virtual void ShowClickedLine(const std::string& line) = 0;
    // The line of the boxes for Add, their amounts committed first; nothing
    // when the boxes make no line (the user has been told).
    virtual std::optional<std::string> EntryLine() = 0;
    // Empties the boxes beside the description.
    virtual void ClearAmounts() = 0;
    // The case keeps the lines as shown.
    virtual void Store(const std::vector<std::string>& lines) = 0;
    // A line was added and the boxes emptied, before the lines are stored.
    virtual void Added() {}

    QLineEdit* description_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QListWidget* list_ = nullptr;

private:
    void DescriptionChanged(const QString& text);
    void LineClicked(int row);
    void Delete();
    std::vector<std::string> Lines() const;
    std::optional<std::size_t> SelectedRow() const;

    ListRules rules_;
    std::vector<MoneyBox*> enterGoesToList_;
};

}  // namespace brenmoor
