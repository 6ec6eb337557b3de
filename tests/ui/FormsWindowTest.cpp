/*
 * Drives the forms window and the every-other-year window through their widgets, starting from the
 * main window that MainWindowFixture opens for each test. init seeds a support case with two
 * parents whose claims differ and points the session at a fake document viewer, so that building a
 * document can be checked without a real viewer. The helpers open each window the way a user does,
 * then hand back the window the main window or forms window owns. The tests then check the session
 * state that each click, key or window change leaves behind.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "support/FakeDocumentPorts.h"
#include "ui/main/MainWindow.h"
#include "session/Session.h"
#include "ui/forms/FormsWindow.h"
#include "ui/forms/PreviewWindow.h"
#include "ui/ports/QtDocumentViewer.h"
#include "session/DocumentCommands.h"
#include "ui/dialogs/EveryOtherYearWindow.h"
#include "support/MainWindowFixture.h"
#include "support/ProgramUnderTest.h"
#include "support/WidgetActions.h"

using namespace brenmoor;
using namespace brenmoor::uitest;

// The forms window and the every-other-year window, reached from the main
// screen as the user reaches them.
class FormsWindowTest : public MainWindowFixture {
    Q_OBJECT

private:
    // Owned by the test; init hands the session a raw pointer to it, so it must outlive every
    // window that can build a document.
    std::unique_ptr<testing::FakeDocumentViewer> viewer_;

    // Goes through the main window, not the forms window's own constructor, so that the same
    // window the main window keeps is the one returned. A window that never becomes active only
    // logs a warning; the test's own checks then fail on it.
    FormsWindow* OpenForms() {
        main_->ShowFormsWindow();
        FormsWindow* forms = main_->formsWindow();
        if (!QTest::qWaitForWindowActive(forms)) qWarning() << "forms window not active";
        return forms;
    }
    // Defaults to QPushButton because most lookups here are buttons; widgets are found by object
    // name, given as Latin-1.
    template <typename T = QPushButton>
    static T* Find(QWidget* window, const char* name) {
        return FindChild<T>(window, QString::fromLatin1(name));
    }
    // Opens the window with a real mouse click on the forms window's EveryOtherYear button, then
    // takes the window the forms window keeps, so repeated calls can be compared for identity.
    EveryOtherYearWindow* OpenEveryOtherYear(FormsWindow* forms) {
        QTest::mouseClick(Find(forms, "EveryOtherYear"), Qt::LeftButton);
        EveryOtherYearWindow* window = forms->everyOtherYearWindow();
        if (!QTest::qWaitForWindowActive(window)) qWarning() << "every-other-year window not active";
        return window;
    }

private slots:
    // A new fake viewer for each test, so that a flag such as shown never carries over from an
    // earlier test. The noncustodial parent claims 2 children as Head of House and the custodial
    // parent 0 as Single, so the every-other-year presets, which swap these, differ from the
    // entered values.
    void init() {
        viewer_ = std::make_unique<testing::FakeDocumentViewer>();
        QVERIFY(OpenMainWindow([this](Session& s) {
            s.documentViewer = viewer_.get();
            SupportCase& c = s.supportCase;
            c.noncustodial.name = "Alan";
            c.noncustodial.wageIncome = "42000";
            c.noncustodial.dependentChildren = "2";
            c.noncustodial.filingStatus = "Head of House";
            c.custodial.name = "Beth";
            c.custodial.wageIncome = "21000";
            c.custodial.dependentChildren = "0";
            c.custodial.filingStatus = "Single";
            c.supportChildren = "2";
        }));
    }
    // The main window is closed before the viewer is released, because the session still holds
    // viewer_'s raw pointer while its windows close. The verdict is checked last so the viewer is
    // released even when unexpected output was left over.
    void cleanup() {
        const QString unexpected = CloseMainWindow();
        viewer_.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    // The forms window replaces the main window on screen, and its list shows the six documents in
    // a fixed order.
    void controlsInReadingOrderAndFitTheScreen() {
        FormsWindow* forms = OpenForms();
        QVERIFY(!main_->isVisible());  // it stands in for the main screen
        QCOMPARE(forms->windowTitle(), QStringLiteral("BRENMOOR 2004 - VIEWING AND PRINTING"));
        QStringList entries;
        for (int i = 0; i < forms->formsList()->count(); ++i) entries << forms->formsList()->item(i)->text();
        QCOMPARE(entries, (QStringList{"Worksheet Form #1", "Worksheet Form #2", "Cover Page", "Financial Affidavit",
                                       "Client Questionnaire", "Analysis"}));

        // Tab order from the list down, as the controls read.
        QStringList order;
        // Walks Qt's focus chain from the list once around, keeping only visible widgets that take
        // Tab focus. Buttons are named by their caption and other widgets by object name, so the
        // expected list mixes "FormsList" with button texts. The loop also stops on a null link.
        QWidget* start = forms->formsList();
        QWidget* at = start;
        do {
            if (at->isVisible() && (at->focusPolicy() & Qt::TabFocus)) {
                if (auto* button = qobject_cast<QAbstractButton*>(at)) order << button->text();
                else order << at->objectName();
            }
            at = at->nextInFocusChain();
        } while (at != start && at != nullptr);
        QCOMPARE(order, (QStringList{"FormsList", "Missing Any Information?",
                                     "Form 1 - Show weekly child support amount",
                                     "Analysis - Add the support chart page",
                                     "HELP!  Click here for printing help and instructions",
                                     "Select a different word processor", "CLOSE WINDOW",
                                     "FORM #1 - CLAIMING EVERY OTHER YEAR"}));
        // The two widgets checked as hidden still exist; only their visibility is tested.
        QVERIFY(Find(forms, "CloseWindow")->font().bold());
        QVERIFY(!Find(forms, "SharedCustody")->isVisible());
        QVERIFY(!Find(forms, "Analysis")->isVisible());
        // The frame, title bar included, must fit within 1024 by 740.
        QVERIFY(forms->frameGeometry().width() <= 1024 && forms->frameGeometry().height() <= 740);

        EveryOtherYearWindow* eoy = OpenEveryOtherYear(forms);
        QVERIFY(eoy->frameGeometry().width() <= 1024 && eoy->frameGeometry().height() <= 740);
        QCOMPARE(eoy->windowTitle(), QStringLiteral("CLAIMING THE KIDS EVERY OTHER YEAR"));
        QStringList eoyOrder;
        // Widgets whose parent is a combo box belong to that combo's own inner parts, so they are
        // skipped and each drop-down counts once. The walk starts after the window itself and
        // stops when it comes back to it.
        for (QWidget* w = eoy->nextInFocusChain(); w != eoy; w = w->nextInFocusChain()) {
            if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QComboBox*>(w->parentWidget())) {
                eoyOrder << w->objectName();
            }
        }
        QCOMPARE(eoyOrder, (QStringList{"NoncustodialNextCount", "NoncustodialNextFilingStatus", "CustodialNextCount",
                                        "CustodialNextFilingStatus", "ACCEPT", "CANCEL"}));
    }

    // Clicking row 1 builds Worksheet Form #2 and row 5 builds the Analysis, and the forms window
    // stays open after each build.
    void listBuildsTheChosenDocumentAndTheButtonsAct() {
        FormsWindow* forms = OpenForms();
        ClickRow(forms->formsList(), 1);
        QCOMPARE(program_->session.currentDocument, DocumentKind::worksheetForm2);
        ClickRow(forms->formsList(), 5);
        QCOMPARE(program_->session.currentDocument, DocumentKind::analysis);
        QVERIFY(forms->isVisible());
        // Enter on the list is a click for the keyboard.
        forms->formsList()->setCurrentRow(2);
        // setCurrentRow only moves the highlight, so the document built before stays current until
        // Return is pressed.
        QCOMPARE(program_->session.currentDocument, DocumentKind::analysis);  // moving builds nothing
        QTest::keyClick(forms->formsList(), Qt::Key_Return);
        QCOMPARE(program_->session.currentDocument, DocumentKind::coverPage);

        // Each checkbox writes its state straight into the session: the weekly amount as 1 or 0,
        // the chart page as a flag. A second click turns it off again.
        QCheckBox* weekly = Find<QCheckBox>(forms, "ShowWeeklyAmount");
        QTest::mouseClick(weekly, Qt::LeftButton);
        QCOMPARE(program_->session.supportCase.showWeeklyAmount, 1);
        QTest::mouseClick(weekly, Qt::LeftButton);
        QCOMPARE(program_->session.supportCase.showWeeklyAmount, 0);
        QCheckBox* chartPage = Find<QCheckBox>(forms, "AnalysisChartPage");
        QTest::mouseClick(chartPage, Qt::LeftButton);
        QVERIFY(program_->session.analysisChartPage);
        QTest::mouseClick(chartPage, Qt::LeftButton);
        QVERIFY(!program_->session.analysisChartPage);

        // Each button below adds one message to the scripted dialogs. In the test program the
        // selector program does not start, so the message about brmwpselect appears. The count of
        // 3 at the end shows that MissingInformation added exactly one message after the help text
        // and the start failure.
        QTest::mouseClick(Find(forms, "PrintingHelp"), Qt::LeftButton);
        QVERIFY(program_->dialogs.Messages().back().startsWith(QStringLiteral("VIEWING AND PRINTING\n\n")));
        QTest::mouseClick(Find(forms, "SelectWordProcessor"), Qt::LeftButton);
        QCOMPARE(program_->starter.started.back(), std::string("brmwpselect"));
        QVERIFY(program_->dialogs.Messages().back().startsWith(
            QStringLiteral("Unable to start the word processor selector 'brmwpselect'.")));
        QTest::mouseClick(Find(forms, "MissingInformation"), Qt::LeftButton);
        QCOMPARE(program_->dialogs.Messages().size(), 3);
    }

    // Escape and CLOSE WINDOW only hide the window, so the same object comes back with its
    // options. The close box deletes the window and resets the options.
    void closeWindowAndEscapeKeepTheWindowTheCloseBoxStartsAfresh() {
        FormsWindow* forms = OpenForms();
        QTest::mouseClick(Find<QCheckBox>(forms, "ShowWeeklyAmount"), Qt::LeftButton);
        program_->session.supportCase.documentInformation.petitionerParent = "C";
        program_->session.supportCase.documentInformation.representedParty = "Respondent";
        ClickRow(forms->formsList(), 0);
        QCOMPARE(program_->session.currentDocument, DocumentKind::worksheetForm1);

        // Escape goes back to the main screen; the document stays current.
        QTest::keyClick(forms->formsList(), Qt::Key_Escape);
        // Escape hides the forms window and shows the main window again, but unlike CLOSE WINDOW
        // it does not clear the current document.
        QVERIFY(!forms->isVisible());
        QVERIFY(main_->isVisible());
        QCOMPARE(program_->session.currentDocument, DocumentKind::worksheetForm1);

        // The pointer comparison shows that the hidden window is shown again rather than built
        // anew.
        QCOMPARE(OpenForms(), forms);
        QTest::mouseClick(Find(forms, "CloseWindow"), Qt::LeftButton);
        QVERIFY(!forms->isVisible());
        QVERIFY(main_->isVisible());
        QCOMPARE(program_->session.currentDocument, DocumentKind::none);

        // Only hidden: the option and the parties survive.
        QCOMPARE(OpenForms(), forms);
        QVERIFY(Find<QCheckBox>(forms, "ShowWeeklyAmount")->isChecked());
        QCOMPARE(program_->session.supportCase.documentInformation.petitionerParent, std::string("C"));

        // The close box ends it and the options go back to their defaults.
        QPointer<FormsWindow> closed = forms;
        program_->session.currentDocument = DocumentKind::coverPage;
        QVERIFY(forms->close());
        QVERIFY(main_->isVisible());
        QCOMPARE(program_->session.currentDocument, DocumentKind::none);
        QTRY_VERIFY(closed.isNull());
        // The defaults after the close box: weekly amount off, the noncustodial parent ("NC") as
        // petitioner, and the Petitioner as the represented party.
        QCOMPARE(program_->session.supportCase.showWeeklyAmount, 0);
        QCOMPARE(program_->session.supportCase.documentInformation.petitionerParent, std::string("NC"));
        QCOMPARE(program_->session.supportCase.documentInformation.representedParty, std::string("Petitioner"));

        // A case opened before the next one is shown keeps its own values.
        program_->session.supportCase.showWeeklyAmount = 1;
        program_->session.supportCase.documentInformation.petitionerParent = "C";
        FormsWindow* fresh = OpenForms();
        QVERIFY(fresh != nullptr);
        QVERIFY(Find<QCheckBox>(fresh, "ShowWeeklyAmount")->isChecked());
        QCOMPARE(program_->session.supportCase.showWeeklyAmount, 1);
        QCOMPARE(program_->session.supportCase.documentInformation.petitionerParent, std::string("C"));
    }

    // The every-other-year window presets next year's claims by swapping the parents: the
    // noncustodial parent gets the custodial parent's 0 children and Single, and the custodial
    // parent gets 2 and Head of House.
    void everyOtherYearPresetsTheSwappedClaimsWithListsThatNeverGrow() {
        FormsWindow* forms = OpenForms();
        EveryOtherYearWindow* eoy = OpenEveryOtherYear(forms);
        QCOMPARE(Find<QLabel>(eoy, "Title")->text(), QStringLiteral("CLAIMING THE CHILDREN EVERY OTHER YEAR"));
        QCOMPARE(Find<QLabel>(eoy, "NoncustodialCurrentYear")->text(),
                 QStringLiteral("For the current year, Alan claims 2 child(ren) filing as Head of House"));
        QCOMPARE(Find<QLabel>(eoy, "CustodialCountQuestion")->text(),
                 QStringLiteral("Next year, how many children will Beth claim?"));
        QCOMPARE(Find<QComboBox>(eoy, "NoncustodialNextCount")->currentText(), QStringLiteral("0"));
        QCOMPARE(Find<QComboBox>(eoy, "NoncustodialNextFilingStatus")->currentText(), QStringLiteral("Single"));
        QCOMPARE(Find<QComboBox>(eoy, "CustodialNextCount")->currentText(), QStringLiteral("2"));
        QCOMPARE(Find<QComboBox>(eoy, "CustodialNextFilingStatus")->currentText(), QStringLiteral("Head of House"));

        // Choosing an entry goes on to ACCEPT.
        QComboBox* status = Find<QComboBox>(eoy, "CustodialNextFilingStatus");
        // Opens the real popup and clicks the centre of row 2 in its view, as a mouse user would.
        // The chosen text then moves the focus on to ACCEPT, which QTRY waits for.
        status->showPopup();
        QAbstractItemView* popup = status->view();
        QTRY_VERIFY(popup->isVisible());
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(popup->model()->index(2, 0)).center());
        QCOMPARE(status->currentText(), QStringLiteral("Married-Separated"));
        QTRY_VERIFY(Find(eoy, "ACCEPT")->hasFocus());

        // CANCEL leaves everything as it was and goes back to the forms window.
        const double support = program_->session.result.guidelineSupport;
        QTest::mouseClick(Find(eoy, "CANCEL"), Qt::LeftButton);
        QVERIFY(!eoy->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(forms));
        QCOMPARE(program_->session.everyOtherYear.stage, 0);
        QCOMPARE(program_->session.currentDocument, DocumentKind::none);
        QCOMPARE(program_->session.result.guidelineSupport, support);
        QCOMPARE(program_->session.supportCase.custodial.filingStatus, std::string("Single"));

        // Shown again: presets again, and each list still holds each value once.
        program_->session.supportCase.custodial.dependentChildren = "13";
        QCOMPARE(OpenEveryOtherYear(forms), eoy);
        QCOMPARE(Find<QComboBox>(eoy, "CustodialNextFilingStatus")->currentText(), QStringLiteral("Head of House"));
        QCOMPARE(Find<QComboBox>(eoy, "NoncustodialNextCount")->currentText(), QStringLiteral("13"));
        for (const char* name : {"NoncustodialNextCount", "CustodialNextCount"}) {
            QComboBox* box = Find<QComboBox>(eoy, name);
            QCOMPARE(box->count(), 12);
            QCOMPARE(box->itemText(0), QStringLiteral("1"));
            QCOMPARE(box->itemText(11), QStringLiteral("12"));
        }
        QCOMPARE(Find<QComboBox>(eoy, "NoncustodialNextFilingStatus")->count(), 3);
        QTest::mouseClick(Find(eoy, "CANCEL"), Qt::LeftButton);

        // Going to another window is a CANCEL too.
        QCOMPARE(OpenEveryOtherYear(forms), eoy);
        forms->activateWindow();
        QTRY_VERIFY(!eoy->isVisible());
        QVERIFY(forms->isVisible());
        QCOMPARE(program_->session.everyOtherYear.stage, 0);
    }

    // ACCEPT with the untouched presets builds Worksheet Form #1 through the fake viewer and
    // leaves the scenario at stage 3 with both years' support.
    void acceptBuildsBothYearsAndPutsTheClaimsBack() {
        FormsWindow* forms = OpenForms();
        EveryOtherYearWindow* eoy = OpenEveryOtherYear(forms);
        QTest::mouseClick(Find(eoy, "ACCEPT"), Qt::LeftButton);
        QVERIFY(!eoy->isVisible());
        QCOMPARE(program_->session.currentDocument, DocumentKind::worksheetForm1);
        QVERIFY(viewer_->shown);
        const EveryOtherYearScenario& scenario = program_->session.everyOtherYear;
        QCOMPARE(scenario.stage, 3);
        QCOMPARE(scenario.noncustodial.nextDependentChildren, std::string("0"));
        QCOMPARE(scenario.noncustodial.nextFilingStatus, std::string("Single"));
        QCOMPARE(scenario.custodial.nextDependentChildren, std::string("2"));
        QCOMPARE(scenario.custodial.nextFilingStatus, std::string("Head of House"));
        // Year one is the case as entered, which the session holds again.
        QCOMPARE(scenario.yearOneSupport, program_->session.result.guidelineSupport);
        QVERIFY(scenario.yearTwoSupport > 0 && scenario.yearTwoSupport != scenario.yearOneSupport);
        // After both years are computed, the case holds the parents' original claims again, and no
        // message was shown.
        const SupportCase& c = program_->session.supportCase;
        QCOMPARE(c.noncustodial.dependentChildren, std::string("2"));
        QCOMPARE(c.noncustodial.filingStatus, std::string("Head of House"));
        QCOMPARE(c.custodial.dependentChildren, std::string("0"));
        QCOMPARE(c.custodial.filingStatus, std::string("Single"));
        QVERIFY(program_->dialogs.Messages().isEmpty());
    }

    // EXIT in a preview opened from the forms window goes back to the forms
    // window, which stands in for the main screen; it stays open.
    void previewExitReturnsToTheFormsWindow() {
        // A real QtDocumentViewer is used here in place of the fake one, so that a preview window
        // with a menu exists. Its callback returns the preview to the main window through
        // ReturnFromPreview.
        FormsWindow* forms = OpenForms();
        QtDocumentViewer viewer(program_->session, program_->chooser, main_.get(),
                                [this] { main_->ReturnFromPreview(); });
        program_->session.documentViewer = &viewer;
        BuildWorksheetForm1(program_->session);
        QPointer<PreviewWindow> preview = viewer.previewWindow();
        QVERIFY(preview != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(preview));
        // The menu command is found by its exact caption, spaces included.
        QAction* exit = preview->menuCommand(QStringLiteral("     EXIT     "));
        QVERIFY(exit != nullptr);
        exit->trigger();
        // The preview may be deleted or only hidden after EXIT, so either outcome passes. The
        // forms window, not the main window, must then be visible and active.
        QTRY_VERIFY(preview.isNull() || !preview->isVisible());
        QVERIFY(forms->isVisible());
        QVERIFY(!main_->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(forms));
        // The local viewer is destroyed when the test ends, so the session is pointed back at the
        // fixture's fake viewer before that happens.
        program_->session.documentViewer = viewer_.get();
    }
};

// Builds a main() that creates the QApplication and runs each private slot as a test, with init
// before and cleanup after each one.
QTEST_MAIN(FormsWindowTest)
#include "FormsWindowTest.moc"
