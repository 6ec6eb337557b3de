/*
 * Runs the real program as a child process on a script of keystrokes and checks that the three
 * documents it writes match, byte for byte, those built in-process from a Session filled with the
 * same values. init makes a temporary folder holding two copies of the program folder: "program",
 * where the child runs, and "direct", used by BuildDirectly. The test writes the script file,
 * points the child at it through BRENMOOR_SCRIPTED_INPUT, and waits for a normal exit with code 0
 * and the "typed" marker in its output. It then builds the direct case and compares each document.
 * cleanup keeps the folder when the test failed.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "support/RealProgramFolder.h"
#include "core/model/AffidavitData.h"
#include "core/model/AssetLine.h"
#include "core/model/DocumentInformation.h"
#include "core/model/InstallmentLine.h"
#include "session/DocumentCommands.h"
#include "session/Session.h"
#include "session/Startup.h"

using namespace brenmoor;
using brenmoor::uitest::MakeRealProgramFolder;

// A whole case entered into the real program by keys alone (no click): the
// names, the incomes with their periods, the children and the visitation
// days by arrows and digits, the information window, the affidavit's dates,
// an asset and an installment. Form 1, Form 2 and the affidavit it then
// makes are those of the same case built directly, byte for byte.
class KeyboardOnlyCaseTest : public QObject {
    Q_OBJECT

private:
    // Created fresh in init for each test and reset in cleanup, which removes the folder unless a
    // failure set it to be kept.
    std::unique_ptr<QTemporaryDir> folder_;

    QString Path(const QString& name) const { return folder_->filePath(name); }

    // Every step is a key, typed text or a wait for where the focus is.
    static QString Keys() {
        // One step per line, with a command and its argument separated by a tab; the argument of
        // focus and tabto steps names the widget to wait for or tab to.
        QString steps = QStringLiteral(
            // Parent names.
            "focus\tSectionList\n"
            "key\tDown\n"
            "key\tTab\n"
            "focus\tText1\n"
            "keys\tNed Smith\n"
            "key\tTab\n"
            "focus\tText2\n"
            "keys\tCarol Smith\n"
            "key\tReturn\n"
            // Incomes: a yearly wage, then a monthly one.
            "focus\tSectionList\n"
            "key\tDown\n"
            "key\tTab\n"
            "focus\tText3\n"
            "keys\t52000\n"
            "key\tTab\n"
            "focus\tPeriodSelector\n"
            "key\tReturn\n"
            "focus\tText4\n"
            "keys\t1500\n"
            "key\tTab\n"
            "focus\tPeriodSelector\n"
            "key\tDown\n"
            "key\tReturn\n"
            // The focus went on to the next box, as Tab was going: back to
            // the section list.
            "tabto\tSectionList\n"
            // Two children, 148 to 166 days of visitation.
            "focus\tSectionList\n"
            "key\tDown\n"
            "key\tDown\n"
            "key\tDown\n"
            "key\tDown\n"
            "key\tDown\n"
            "key\tTab\n"
            "focus\tSupportChildren\n"
            "keys\t2\n"
            "key\tTab\n"
            "focus\tVisitationBand\n"
            "key\tDown\n"
            "key\tDown\n"
            "key\tReturn\n"
            // The information window: county, docket, a qualified dependent.
            "focus\tSectionList\n"
            "tabto\tClient Info\n"
            "key\tSpace\n"
            "focus\tSectionList\n");
        // Seven Down presses move the section list to the section whose first box is county; a
        // loop is used only to repeat the step.
        for (int i = 0; i < 7; ++i) steps += QStringLiteral("key\tDown\n");
        steps += QStringLiteral(
            "key\tTab\n"
            "focus\tcounty\n"
            "keys\tPolk\n"
            "key\tTab\n"
            "focus\texhibitNumber\n"
            "key\tTab\n"
            "focus\tdocketNumber\n"
            "keys\tCDCD 4471\n"
            "key\tTab\n"
            "focus\tcaseNotes\n"
            "keys\tfirst call\n"
            "tabto\tSectionList\n"
            "key\tEnd\n"
            "key\tUp\n"
            "key\tUp\n"
            "key\tUp\n"
            "key\tUp\n"
            "key\tUp\n"
            "key\tTab\n"
            "focus\tchildName\n"
            "keys\tDana Smith\n"
            "key\tTab\n"
            "focus\tchildBirthDate\n"
            "keys\t051297\n"
            "key\tTab\n"
            "focus\tcourtOrder\n"
            "keys\ty\n"
            "tabto\tAddChild\n"
            "key\tSpace\n"
            "key\tEscape\n"
            // The affidavit: both dates, and a house.
            "focus\tSectionList\n"
            "tabto\tAffidavit\n"
            "key\tSpace\n"
            "focus\tSectionList\n"
            "key\tDown\n"
            "key\tTab\n"
            "focus\tStatusMonth\n"
            "keys\tnov\n"
            "key\tTab\n"
            "focus\tStatusDay\n"
            "keys\t15\n"
            "key\tTab\n"
            "focus\tStatusYear\n"
            "keys\t2004\n"
            "key\tTab\n"
            "focus\tLeaveStatusBlank\n"
            "key\tTab\n"
            "focus\tSwornMonth\n"
            "keys\tNovember\n"
            "key\tTab\n"
            "focus\tSwornDay\n"
            "keys\t18\n"
            "key\tTab\n"
            "focus\tSwornYear\n"
            "keys\t2004\n"
            "key\tReturn\n"
            "focus\tSectionList\n"
            "key\tDown\n"
            "key\tDown\n"
            "key\tTab\n"
            "focus\tAssetDescription\n"
            "keys\tHome on Elm Street\n"
            "key\tTab\n"
            "focus\tAssetOwnership\n"
            "keys\th\n"  // the owner's letter moves on
            "focus\tAssetMarketValue\n"
            "keys\t95000\n"
            "key\tTab\n"
            "focus\tAssetEncumbrance\n"
            "keys\t61234.5\n"
            "tabto\tAssetAdd\n"
            "key\tSpace\n"
            // And an installment, from the end of the section list.
            "key\tReturn\n"
            "focus\tSectionList\n"
            "key\tEnd\n"
            "key\tUp\n"
            "key\tTab\n"
            "focus\tInstallmentDescription\n"
            "keys\tFurniture loan\n"
            "key\tTab\n"
            "focus\tInstallmentPayment\n"
            "keys\t45\n"
            "key\tTab\n"
            "focus\tInstallmentBalance\n"
            "keys\t900\n"
            "tabto\tInstallmentAdd\n"
            "key\tSpace\n"
            "say\ttyped\n");
        // The last step, "say typed", makes the program print the marker the test later looks for,
        // which shows the script ran to its end.
        return steps;
    }

    // The same case, built from its values.
    void BuildDirectly(Session& session) const {
        // Uses the same config path that the child gets through XDG_CONFIG_HOME, so both sides
        // start from the same settings.
        StartProgram(session, {Path(QStringLiteral("direct")).toStdString(), Path(QStringLiteral("config")).toStdString()});
        SupportCase& c = session.supportCase;
        c.noncustodial.name = "Ned Smith";
        c.custodial.name = "Carol Smith";
        // The values are stored as the program stores them. "52000" becomes "52000.00", and the
        // monthly 1500, chosen with one Down in the period selector, becomes the yearly 18000.00
        // (1500 × 12).
        c.noncustodial.wageIncome = "52000.00";
        c.custodial.wageIncome = "18000.00";
        c.supportChildren = "2";
        // The two Down presses in VisitationBand chose this band.
        c.visitationBand = "148 to 166";
        DocumentInformation& info = c.documentInformation;
        info.county = "Polk";
        info.docketNumber = "CDCD 4471";
        info.caseNotes = "first call";
        info.qualifiedDependentChildren = {
            BuildQualifiedDependentLine({"Dana Smith", "05/12/97", true, false, false, true})};
        // The typed "nov" and "15" become "November" and "15th"; the sworn date was typed as
        // "November" and "18".
        c.affidavit.statusDate = {"November", "15th", "2004"};
        c.affidavit.swornDate = {"November", "18th", "2004"};
        // The typed "h" stands for "Husband", and "61234.5" is kept with two decimals.
        // BuildAssetLine returns an optional, so the test checks that it has a value before using
        // it.
        const auto house = BuildAssetLine("Home on Elm Street", "Husband", "95000.00", "61234.50");
        QVERIFY(house.has_value());
        StoreAssetList(c.affidavit, AssetCategory::RealEstate, {*house});
        StoreInstallments(c.affidavit, {BuildInstallmentLine("Furniture loan", "45.00", "900.00")});
    }

    // Returns an empty array when the file cannot be opened, so a missing document fails on the
    // isEmpty check rather than on the comparison.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // "program" is where the child runs; "direct" is used by the in-process build.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        for (const char* name : {"program", "direct"}) {
            QVERIFY(MakeRealProgramFolder(Path(QString::fromLatin1(name))));
        }
    }
    void cleanup() {
        // On failure, the folder is kept and its path logged, so the script, the typed documents
        // and the config can be inspected.
        if (QTest::currentTestFailed()) {
            folder_->setAutoRemove(false);
            qWarning() << "kept" << folder_->path();
        }
        folder_.reset();
    }

    void aWholeCaseByKeysAloneMakesTheSameDocuments() {
        QString script = Keys();
        for (const char* kind : {"form1", "form2", "affidavit"}) {
            // Adds one "document" step per kind, so the child writes keys-form1, keys-form2 and
            // keys-affidavit into the temporary folder.
            script += QStringLiteral("document\t%1\t%2\n").arg(QLatin1String(kind), Path(QLatin1String("keys-") + kind));
        }
        // Out by keys too: Esc leaves the affidavit, Esc on the main screen asks.
        script += QStringLiteral("key\tEscape\nfocus\tSectionList\nkey\tEscape\n"
                                 "answer\tYes\tYou are about to exit the program\n");
        QFile file(Path(QStringLiteral("keys.script")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.close();

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the child run its windows without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("BRENMOOR_SCRIPTED_INPUT"), file.fileName());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(Path(QStringLiteral("program")));
        // The executable path comes from the BRENMOOR_WBRM04_EXE definition, set when the test is
        // built.
        process.start(QStringLiteral(BRENMOOR_WBRM04_EXE));
        QVERIFY(process.waitForStarted(10000));
        // Allows up to three minutes for the whole script to run.
        const bool ended = process.waitForFinished(180000);
        const QByteArray said = process.readAllStandardOutput() + process.readAllStandardError();
        // The child's combined output becomes the failure message, so a script that stops partway
        // shows what it printed.
        QVERIFY2(ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, said.constData());
        QVERIFY2(said.contains("typed"), said.constData());

        Session direct;
        BuildDirectly(direct);
        // Each document the child wrote must exist, be non-empty and equal DocumentText for the
        // same kind of the directly built case.
        for (const auto& [name, kind] : {std::pair{"form1", DocumentKind::worksheetForm1},
                                         {"form2", DocumentKind::worksheetForm2},
                                         {"affidavit", DocumentKind::financialAffidavit}}) {
            const auto expected = DocumentText(direct, kind);
            QVERIFY(expected.has_value());
            const QByteArray typed = Read(Path(QLatin1String("keys-") + name));
            QVERIFY2(!typed.isEmpty(), name);
            QVERIFY2(typed == QByteArray::fromStdString(*expected), name);
        }
    }
};

QTEST_MAIN(KeyboardOnlyCaseTest)
#include "KeyboardOnlyCaseTest.moc"
