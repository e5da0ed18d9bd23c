// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "platform/report_output.h"
#include "render/pictures.h"
#include "render/report.h"
#include "report_pdf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>
#include <optional>

using lab::test::pdf_has;
using lab::test::pdf_text;

namespace {

lab::ReportContent content()
{
    lab::ReportContent c;
    c.title = QStringLiteral("Измерение силы тока амперметром");
    c.pupil = QStringLiteral("Иванов Пётр");
    c.form = QStringLiteral("8Б");
    c.date = QDate(2027, 1, 3);
    c.locale = QLocale(QLocale::Russian, QLocale::Russia);
    c.rows = {{4, {QStringLiteral("0,50"), QString(), QStringLiteral("0,50")}}};
    c.conclusion = QStringLiteral("Сила тока одинакова в любом месте последовательной цепи.");
    c.conclusionRight = true;
    c.conclusionAttempts = 1;
    c.tallies = {{{1, 0}, {0, 0}, {3, 2}}};
    return c;
}

// The dialog open in front of the window, as the pupil sees it.
template<typename Dialog>
Dialog *openDialog()
{
    Dialog *dialog = nullptr;
    const bool open = QTest::qWaitFor([&] {
        dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        return dialog != nullptr && dialog->isVisible();
    });
    return open ? dialog : nullptr;
}

} // namespace

class TstReportOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The Documents folder of a test account, not the user's.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
        m_poppler = lab::test::have_poppler();
#ifndef Q_OS_WIN
        QVERIFY2(m_poppler, "pdftotext (poppler-utils) is needed");
#endif
    }
    void init()
    {
        lab::test::fail_on_warnings();
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    // The save dialog opens in Documents with the report's name; whatever the pupil types, the
    // file is written where they chose, as a PDF.
    void saveDialog_data()
    {
        QTest::addColumn<QString>("typed"); // empty: the name offered
        QTest::addColumn<QString>("written");
        QTest::addRow("the name offered") << "" << "Иванов Пётр, 8Б, 2027-01-03.pdf";
        QTest::addRow("a name of one's own") << "отчёт Пети" << "отчёт Пети.pdf";
        QTest::addRow("a dot of its own") << "Иванов П." << "Иванов П..pdf";
        QTest::addRow("another suffix") << "отчёт.v2" << "отчёт.v2.pdf";
        QTest::addRow("capital suffix") << "ОТЧЁТ.PDF" << "ОТЧЁТ.PDF";
    }
    void saveDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const lab::ReportContent report = content();
        std::optional<QString> chosen;
        QFileDialog *const returned = lab::platform::choose_report_file(m_window.get(),
            lab::report_file_name(report), [&](const QString &path) { chosen = path; });
        auto *dialog = openDialog<QFileDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog, returned);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(QDir(dialog->directory()).canonicalPath(),
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                .canonicalPath());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), lab::report_file_name(report));
        dialog->setDirectory(folder.path());
        if (!typed.isEmpty()) {
            name->clear();
            // Key by key, as the pupil types: keyClicks takes Latin letters only.
            for (const QChar c : typed)
                QTest::sendKeyEvent(
                    QTest::Click, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(chosen.has_value());
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(*chosen, QDir(folder.path()).filePath(written));
        QString error;
        QVERIFY2(lab::write_report_pdf(report, *chosen, &error), qPrintable(error));
        if (m_poppler) {
            QVERIFY2(pdf_has(pdf_text(*chosen), QStringLiteral("Ученик: Иванов Пётр, класс: 8Б")),
                qPrintable(pdf_text(*chosen)));
        } else {
            // Read on Linux from tst_report's own files.
            QFile pdf(*chosen);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
        }
    }

    // Cancelled: no call.
    void saveCancelled()
    {
        bool called = false;
        lab::platform::choose_report_file(
            m_window.get(), QStringLiteral("x.pdf"), [&](const QString &) { called = true; });
        auto *dialog = openDialog<QFileDialog>();
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(!called);
    }

    // A folder the dialog shows but no one may write in: the pupil is told, in Russian, where
    // the report could not go.
    void saveUnwritable()
    {
#ifdef Q_OS_WIN
        QSKIP("/proc is Linux's, and under Wine, run as root, no other folder refuses a file");
#endif
        std::optional<QString> chosen;
        lab::platform::choose_report_file(m_window.get(), QStringLiteral("отчёт.pdf"),
            [&](const QString &path) { chosen = path; });
        auto *dialog = openDialog<QFileDialog>();
        QVERIFY(dialog);
        // Not even root writes there.
        dialog->setDirectory(QStringLiteral("/proc"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(chosen.has_value());
        QCOMPARE(*chosen, QStringLiteral("/proc/отчёт.pdf"));
        QString error;
        QVERIFY(!lab::write_report_pdf(content(), *chosen, &error));
        QVERIFY2(
            error.startsWith(QStringLiteral("Не удалось сохранить отчёт в файл «/proc/отчёт.pdf»")),
            qPrintable(error));
    }

    // Printing, here on Qt's PDF printer output: the printer the dialog set up gets the report.
    void print()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows' print dialog is the system's own, run to its end inside show(), which no "
              "Qt test can answer; under Wine, with no printer, Qt opens none");
#endif
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("printed.pdf"));
        int printed = 0;
        QPrintDialog *const returned = lab::platform::choose_printer(
            m_window.get(), QStringLiteral("Иванов Пётр, 8Б"), [&](QPagedPaintDevice &printer) {
                ++printed;
                QVERIFY(lab::print_report(content(), printer));
            });
        auto *dialog = openDialog<QPrintDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog, returned);
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        // The print queue names the job after the pupil.
        QCOMPARE(dialog->printer()->docName(), QStringLiteral("Иванов Пётр, 8Б"));
        // With no printer set up on this machine, the dialog offers Qt's own "Print to File
        // (PDF)": the file's name goes in its field.
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(file);
        QVERIFY(file->isVisible());
        file->setText(path);
        dialog->accept();
        QTRY_COMPARE(printed, 1);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        const QString text = pdf_text(path);
        for (const QString &words :
            {QStringLiteral("Ученик: Иванов Пётр, класс: 8Б"), QStringLiteral("4 0,50 — 0,50"),
                QStringLiteral("Проверка вывода: верно, попыток: 1."),
                QStringLiteral("Задание 3: проверок: 3, из них неверных: 2.")})
            QVERIFY2(pdf_has(text, words), qPrintable(words + "\nnot in:\n" + text));
    }

private:
    std::unique_ptr<QWidget> m_window;
    bool m_poppler = false;
};

QTEST_MAIN(TstReportOutput)
#include "tst_report_output.moc"
