#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "support/RealProgramFolder.h"

// The real program, started as a process on the offscreen platform with a
// one-second copy interval: a case typed into the main screen, the
// information window and the affidavit screen survives the process being
// killed, and comes back, after Yes at the next start, as the very case that
// typing and saving normally gives: the same Form 1, Form 2 and affidavit,
// byte for byte.
using brenmoor::uitest::MakeRealProgramFolder;

class RecoveryProcessTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;

    QString Path(const QString& name) const { return folder_->filePath(name); }

    // The same typing for every run: the names and incomes on the main
    // screen, the docket and county in the information window, a house and
    // an installment in the affidavit screen.
    static QString Typing() {
        return QStringLiteral(
            "row\tMainWindow/SectionList\t1\n"
            "type\tText1\tNed Smith\n"
            "key\tTab\n"
            "type\tText2\tCarol Smith\n"
            "key\tTab\n"
            "row\tMainWindow/SectionList\t2\n"
            "type\tText3\t42000\n"
            "key\tTab\n"
            "focus\tPeriodSelector\n"  // the amount is yearly
            "key\tReturn\n"
            "type\tText4\t18000\n"
            "key\tTab\n"
            "focus\tPeriodSelector\n"
            "key\tReturn\n"
            "click\tClient Info\n"
            "row\tFormsInformationScreen/SectionList\t9\n"
            "type\tdocketNumber\tCDCD 4471\n"
            "key\tTab\n"
            "type\tcounty\tPolk\n"
            "key\tTab\n"
            "click\tFormsInformationScreen/Return\n"
            "click\tAffidavit\n"
            "row\tAffidavitScreen/SectionList\t5\n"
            "type\tAssetDescription\tHome on Elm Street\n"
            "type\tAssetMarketValue\t95000\n"
            "key\tTab\n"
            "type\tAssetEncumbrance\t61234.5\n"
            "key\tTab\n"
            "click\tAssetAdd\n"
            "row\tAffidavitScreen/SectionList\t31\n"
            "type\tInstallmentDescription\tFurniture loan\n"
            "type\tInstallmentPayment\t45\n"
            "key\tTab\n"
            "type\tInstallmentBalance\t900\n"
            "key\tTab\n"
            "click\tInstallmentAdd\n");
    }
    QString Documents(const QString& prefix) const {
        QString steps;
        for (const char* kind : {"form1", "form2", "affidavit"}) {
            steps += QStringLiteral("document\t%1\t%2\n").arg(QLatin1String(kind), Path(prefix + QLatin1String(kind)));
        }
        return steps;
    }
    static QString NormalExit() {
        return QStringLiteral("close\nanswer\tYes\tYou are about to exit the program\n");
    }

    // Starts wbrm04 in the program folder with the script.
    std::unique_ptr<QProcess> Start(const QString& name, const QString& script, const QStringList& arguments = {}) {
        QFile file(Path(name + QStringLiteral(".script")));
        if (!file.open(QIODevice::WriteOnly) || file.write(script.toUtf8()) < 0) return nullptr;
        file.close();
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("BRENMOOR_RECOVERY_SECONDS"), QStringLiteral("1"));
        environment.insert(QStringLiteral("BRENMOOR_SCRIPTED_INPUT"), file.fileName());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(Path(QStringLiteral("program")));
        process->start(QStringLiteral(BRENMOOR_WBRM04_EXE), arguments);
        if (!process->waitForStarted(10000)) return nullptr;
        return process;
    }
    // Waits for the line the script says; false when the program ended or
    // took too long.
    static bool Said(QProcess& process, const QByteArray& line) {
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            out += process.readAllStandardOutput();
            if (out.split('\n').contains(line)) return true;
            if (process.state() == QProcess::NotRunning) break;
            process.waitForReadyRead(200);
        }
        qWarning() << "wbrm04 said" << out << "and" << process.readAllStandardError();
        return false;
    }
    static bool EndedNormally(QProcess& process) {
        const bool ended = process.waitForFinished(60000);
        if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            qWarning() << "wbrm04:" << process.exitCode() << process.readAllStandardError();
            return false;
        }
        return true;
    }
    QStringList Copies() const {
        QStringList copies;
        QDirIterator files(Path(QStringLiteral("program/recovery")), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) copies << files.next();
        return copies;
    }
    QByteArray Read(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        QVERIFY(MakeRealProgramFolder(Path(QStringLiteral("program"))));
    }
    void cleanup() {
        // What the program wrote stays for a look when the test failed.
        if (QTest::currentTestFailed()) {
            folder_->setAutoRemove(false);
            qWarning() << "kept" << folder_->path();
        }
        folder_.reset();
    }

    void aKilledProgramsCaseComesBackWhole() {
        // Typed, then killed a few copy intervals after the last input.
        auto typing = Start(QStringLiteral("typing"), Typing() + QStringLiteral("say\ttyped\n"));
        QVERIFY(typing);
        QVERIFY(Said(*typing, "typed"));
        QTest::qWait(3000);
        auto copyHolds = [this](const QByteArray& text) {
            const QStringList copies = Copies().filter(QStringLiteral(".brm"));
            return copies.size() == 1 && Read(QStringLiteral("program/recovery/") + QFileInfo(copies[0]).fileName())
                                             .contains(text);
        };
        QVERIFY(copyHolds("Furniture loan"));
        // The copy names the machine and the process that wrote it.
        const QString copyName = QFileInfo(Copies().filter(QStringLiteral(".brm")).value(0)).fileName();
        QVERIFY2(copyName.contains(QStringLiteral("-%1-").arg(typing->processId())), qPrintable(copyName));
        typing->kill();  // SIGKILL: nothing of the program's own ending runs
        QVERIFY(typing->waitForFinished(10000));
        QCOMPARE(typing->exitStatus(), QProcess::CrashExit);

        // Started again: the question names the case; Yes brings it back.
        auto restoring = Start(QStringLiteral("restoring"),
                               QStringLiteral("answer\tYes\tThe case of Ned Smith and Carol Smith, docket CDCD 4471, "
                                              "last changed at \n") +
                                   Documents(QStringLiteral("restored-")) + QStringLiteral("say\tdone\n") +
                                   NormalExit());
        QVERIFY(restoring);
        QVERIFY(Said(*restoring, "done"));
        QVERIFY(EndedNormally(*restoring));
        QVERIFY2(Copies().isEmpty(), qPrintable(Copies().join(QLatin1Char(' '))));  // the normal exit removed it

        // The same typing, saved normally, and that file opened again.
        const QString saved = Path(QStringLiteral("smith.brm"));
        auto saving = Start(QStringLiteral("saving"),
                            Typing() + Documents(QStringLiteral("typed-")) +
                                QStringLiteral("click\tAffidavitScreen/Return\n"
                                               "click\tCLIENT FILES Open and Save Files\n"
                                               "click\tCommand11\n"
                                               "file\t%1\n"
                                               "answer\tOK\thas been saved\n")
                                    .arg(saved) +
                                NormalExit());
        QVERIFY(saving);
        QVERIFY(EndedNormally(*saving));
        QVERIFY(QFile::exists(saved));
        auto opening = Start(QStringLiteral("opening"),
                             QStringLiteral("answer\tOK\tNoncustodial Parent:\n") + Documents(QStringLiteral("saved-")) +
                                 NormalExit(),
                             {saved});
        QVERIFY(opening);
        QVERIFY(EndedNormally(*opening));
        QVERIFY(Copies().isEmpty());

        for (const char* kind : {"form1", "form2", "affidavit"}) {
            const QByteArray restored = Read(QStringLiteral("restored-") + QLatin1String(kind));
            QVERIFY2(restored.contains("Ned Smith") || restored.contains("NED SMITH"), kind);
            QVERIFY2(restored == Read(QStringLiteral("typed-") + QLatin1String(kind)), kind);
            QVERIFY2(restored == Read(QStringLiteral("saved-") + QLatin1String(kind)), kind);
        }
        QVERIFY(Read(QStringLiteral("restored-affidavit")).contains("Furniture loan"));
        QVERIFY(Read(QStringLiteral("restored-form1")).contains("4471"));
    }
};

QTEST_MAIN(RecoveryProcessTest)
#include "RecoveryProcessTest.moc"
