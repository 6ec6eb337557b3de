#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "session/FormsInformation.h"
#include "ui/info/LawyerListWindow.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace brenmoor {

struct Session;
struct DocumentInformation;
struct ParentDocumentInformation;

// How a box of the information window's pages is made.
struct InformationBoxOptions {
    int maxLength = 0;
    bool date = false;     // mm/dd/yy, typed through the date key rule
    bool bold = false;     // its caption
    bool mailing = false;  // the mailing address's background
};

// "Information For Forms and Documents": the section list on the left and
// the page of the chosen entry on the right. A page is built from the case
// when it is chosen and discarded when another page is; each box stores its
// text into the case when it loses the focus. The window stands in for the
// main screen; "Return", Esc and the close box go back there and end it
// (a value still being typed is kept).
class FormsInformationScreen : public QWidget {
    Q_OBJECT

public:
    // `backToMain` shows the main screen again.
    FormsInformationScreen(Session& session, std::function<void()> backToMain, QWidget* owner = nullptr);
    ~FormsInformationScreen() override;

    // Shows the window at an entry of its section list.
    void Open(int entry = kCommonInformationEntry);
    // "Return": back to the main screen; the window ends.
    void Return();
    // Another window takes this one's place: it ends without showing the
    // main screen. What is being typed is kept.
    void End();

    QListWidget* sectionList() const { return sections_; }
    // The page now shown; null for an empty entry.
    QWidget* page() const { return page_; }
    int currentEntry() const { return current_; }
    // The user has left the window; it ends at the next turn of the event loop.
    bool left() const { return left_; }
    // "List of Lawyers" of the lawyer page.
    void OpenLawyerList();
    // The list of lawyers opened from the lawyer page; null when none is open.
    LawyerListWindow* lawyerList() const { return lawyerList_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using ParentText = std::string ParentDocumentInformation::*;
    using CaseText = std::string DocumentInformation::*;
    using ParentFlag = int ParentDocumentInformation::*;

    void ChooseEntry(int entry);
    void BuildPage();
    void DiscardPage();
    QWidget* BoxOfEntry(int entry) const;
    void StoreFocused();

    // Page parts. The grid has a caption column and one column per parent.
    QGridLayout* NewGrid();
    QLabel* AddHeading(const QString& text);
    QLabel* AddNote(const QString& text);
    void AddParentRow(QGridLayout* grid, const QString& caption, ParentText field, const char* name,
                      InformationBoxOptions options = {});
    QLineEdit* AddCaseRow(QGridLayout* grid, const QString& caption, CaseText field, const char* name,
                          InformationBoxOptions options = {});
    void AddFlagRow(QGridLayout* grid, const QString& caption, ParentFlag field, const char* name);
    QLineEdit* NewBox(const char* name, std::function<std::string&()> field, InformationBoxOptions options);
    QPushButton* AddPageButton(const QString& caption, const char* name, std::function<void()> action);

    void BuildIntroduction();
    void BuildRoles();
    void BuildParents();
    void BuildEmployers();
    void BuildLawyer();
    void BuildFirm();
    void BuildCountyAndNotes();
    void BuildWorksheet1();
    void BuildWorksheet2();
    void BuildQualifiedDependents();
    void BuildCopyTo();

    void RoleLostFocus(RoleChoice choice);
    void ShowRolesOfCase();
    void AddChild();
    void RemoveChild();
    void ClearChildEntry();
    void ShowChildren();

    Session& session_;
    std::function<void()> backToMain_;
    bool left_ = false;
    QListWidget* sections_ = nullptr;
    QPushButton* return_ = nullptr;
    QVBoxLayout* pageArea_ = nullptr;
    QWidget* page_ = nullptr;
    QVBoxLayout* pageLayout_ = nullptr;
    int current_ = -1;

    // What each box of the page stores when it loses the focus.
    struct Store {
        QWidget* box;
        std::function<void()> store;
    };
    std::vector<Store> stores_;
    std::vector<QWidget*> dateBoxes_;
    // Leaving a date box with part of a date: said, and the box gets the focus back.
    bool RefusesDate(QObject* left) const;
    void RefuseIncompleteDate(QObject* left);
    bool refusingDate_ = false;

    // The roles page.
    QComboBox* represented_ = nullptr;
    QComboBox* noncustodialRole_ = nullptr;
    QComboBox* custodialRole_ = nullptr;
    // The qualified additional dependents page.
    QLineEdit* childName_ = nullptr;
    QLineEdit* childBirthDate_ = nullptr;
    std::vector<QComboBox*> childAnswers_;
    QListWidget* children_ = nullptr;

    QPointer<LawyerListWindow> lawyerList_;
};

}  // namespace brenmoor
