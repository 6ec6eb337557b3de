/*
 * Shows the welcome page: one label with the fixed welcome text, centred and word-wrapped, over a
 * stretch.
 */
#include "ui/main/WelcomePage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brenmoor {
namespace {

// Paragraphs are split by blank lines in the text itself; the label wraps the lines inside them.
constexpr const char* kWelcome =
    "Welcome to Brenmoor 2004\n\n"
    "NOVEMBER 1ST 2004 EDITION\n\n"
    "This section contains all the information necessary for the calculation of child support.  Other sections "
    "contain information to create documents such as the Child Support Worksheets, Cover Page and the Affidavit "
    "of Financial Status.\n\n"
    "The next sections are: \n\n"
    "WORKSHEET INFORMATION\nCOMMON INFORMATION\nAFFIDAVIT OF FINANCIAL STATUS\n\n"
    "Each section works together to gather information necessary to calculate child support and to produce "
    "documents.  Simply click on any item on the left to enter information.";

}  // namespace

WelcomePage::WelcomePage(Session& session, FieldBinder& fields)
    : MainScreenPage(QStringLiteral("welcome"), session, fields) {
    auto* layout = new QVBoxLayout(this);
    // fromLatin1 reads the text as Latin-1, which holds for its plain characters.
    auto* text = new QLabel(QString::fromLatin1(kWelcome));
    text->setObjectName(QStringLiteral("WelcomeText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(text);
    // The stretch takes the spare height, so the text stays at the top however tall the page area
    // is.
    layout->addStretch();
    // Pointing at the welcome text shuts the forms menu, nothing more.
    TrackPointer(this, false);
}

}  // namespace brenmoor
