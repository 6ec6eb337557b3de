#pragma once

#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;
class QWidget;

namespace brenmoor {

// How a screen reader names the program's controls.
//
// Qt names a box by its accessible name, else by the label whose buddy it
// is. Its combo boxes on this platform are named by their current value
// ("0", "No"); InstallAccessibleNames (once, after the QApplication) gives
// them their accessible name or their label like every other control, and
// keeps the value as their value.
void InstallAccessibleNames();

// The program's name for the one person or column a control belongs to.
inline const QString kNoncustodialParent = QStringLiteral("Noncustodial parent");
inline const QString kCustodialParent = QStringLiteral("Custodial parent");

// A caption as it is spoken: without the arrows, dashes, colons and runs of
// blanks that line it up on the screen ("<---- Tax Filing Status ---->"
// is "Tax Filing Status").
QString SpokenCaption(const QString& caption);

// Names the control "<owner>: <what>", where it has no name yet.
void NameFor(QWidget* control, const QString& owner, const QString& what);

// Rows of a grid with a caption in the first column: a row's one control is
// tied to its caption (the caption's buddy); in a row with one control per
// owner in the next columns (owners[0] for column 1, ...) each control
// without a name is named "<owner>: <caption>".
void NameGridRows(QGridLayout* grid, const QStringList& owners = {});

}  // namespace brenmoor
