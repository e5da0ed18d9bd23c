// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "render/pictures.h"
#include "render/report.h"
#include "report_pdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTranslator>
#include <memory>

using lab::ReportContent;
using lab::test::pdf_has;
using lab::test::pdf_text;

// pdfText_data() stores whole reports in a test table, and Qt Test keeps table cells by meta-type.
// The macro has to stand outside any namespace and before the first addColumn or QFETCH of the
// type.
Q_DECLARE_METATYPE(ReportContent)

namespace {

// Kept as a named constant because in a string literal it would look like an ordinary space.
const QChar nbsp(0x00A0);

// A pupil who measured at 5 and 10 ohms, task 3 not yet at 10, and judged the conclusion right
// at the second attempt.
ReportContent filled(const lab::PictureSet &pictures)
{
    ReportContent c;
    c.title = QStringLiteral("Измерение силы тока амперметром");
    c.goal = QStringLiteral("Убедиться на опыте, что сила тока в различных последовательно "
                            "соединённых участках цепи одинакова.");
    c.equipment = QStringLiteral("Источник тока, амперметр, магазин сопротивлений, ключ, "
                                 "соединительные провода.");
    c.pupil = QStringLiteral("Иванов Пётр");
    c.form = QStringLiteral("8Б");
    // A Sunday: the long form in the PDF has to name the weekday, while the file name takes
    // 2027-01-03.
    c.date = QDate(2027, 1, 3);
    c.locale = QLocale(QLocale::Russian, QLocale::Russia);
    // The currents are ready-made text, so the decimal comma is part of the data and is not
    // produced from the locale. An empty string is a current not yet measured: the 10 ohm row is
    // expected to print as "10 0,20 0,20 —".
    c.rows = {
        {5, {QStringLiteral("0,40"), QStringLiteral("0,40"), QStringLiteral("0,40")}},
        {10, {QStringLiteral("0,20"), QStringLiteral("0,20"), QString()}},
    };
    c.diagrams = lab::report_diagrams(pictures);
    c.conclusion = QStringLiteral("Сила тока одинакова в любом месте последовательной цепи.");
    c.conclusionRight = true;
    c.conclusionAttempts = 2;
    // One pair per task: checks made, then how many of them were wrong. {4, 1} has to print as
    // "проверок: 4, из них неверных: 1".
    c.tallies = {{{4, 1}, {2, 0}, {7, 3}}};
    return c;
}

} // namespace

// Qt Test runs initTestCase() once, before any of the _data() functions, so these may already use
// m_pictures. Each test function then runs once per row of the _data() function that bears its
// name. Tests that read a PDF back write it first and skip afterwards, so the writing is checked
// even where poppler is missing.
class TstReport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row, so the
    // setting is renewed for every run.
    void init() { lab::test::fail_on_warnings(); }
    void initTestCase()
    {
        // Built once and shared: the tests only read it, through filled().
        m_pictures = std::make_unique<lab::PictureSet>(
            lab::PictureSet::baked_ratios.back(), lab::scaled_from_baked);
        QVERIFY(m_dir.isValid());
        // Under Wine the PDFs are written all the same, and read back on Linux afterwards from
        // LAB_REPORT_FOLDER, where they are kept.
        const QString kept = qEnvironmentVariable("LAB_REPORT_FOLDER");
        // An unset and an empty variable count alike: m_folder stays empty and folder() falls back
        // to the temporary directory. mkpath() also succeeds when the folder is already there, so
        // a second run can use the same one.
        if (!kept.isEmpty()) {
            QVERIFY(QDir().mkpath(kept));
            m_folder = kept;
        }
        m_poppler = lab::test::have_poppler();
#ifndef Q_OS_WIN
        // A failure in initTestCase() stops the whole run, so outside Windows missing tools are an
        // error and the QSKIP branches below are reached on Windows only.
        QVERIFY2(
            m_poppler, "pdftotext, pdftoppm, pdfimages and pdffonts (poppler-utils) are needed");
#endif
    }

    // What the teacher reads: every part of the report as pdftotext finds it in the PDF.
    void pdfText_data()
    {
        QTest::addColumn<ReportContent>("content");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const ReportContent c = filled(*m_pictures);
        // The underscores are the lines to be filled in by hand, which must not appear once a name
        // and a class are given.
        QTest::addRow("pupil and date") << c
                                        << QStringList{"Ученик: Иванов Пётр, класс: 8Б",
                                               "Дата: воскресенье, 3 января 2027", c.title}
                                        << QStringList{"___"};
        QTest::addRow("procedure texts")
            << c << QStringList{"Цель работы", c.goal, "Приборы и материалы", c.equipment}
            << QStringList{};
        QTest::addRow("diagram captions")
            << c << QStringList{"Задание 1 Задание 2 Задание 3"} << QStringList{};
        // "0.025" is listed as absent to catch an error margin formatted with a point instead of
        // the comma of the report's Russian locale.
        QTest::addRow("table heading")
            << c
            << QStringList{"Показания амперметра; погрешность ±0,025 А (половина цены деления)",
                   "R, Ом I1, А I2, А I3, А"}
            << QStringList{"0.025"};
        QTest::addRow("every row, unmeasured as a dash")
            << c << QStringList{"5 0,40 0,40 0,40", "10 0,20 0,20 —"} << QStringList{};
        QTest::addRow("conclusion right")
            << c << QStringList{"Вывод: " + c.conclusion, "Проверка вывода: верно, попыток: 2."}
            << QStringList{"неверно", "Вывод не сделан"};
        ReportContent wrong = c;
        wrong.conclusion = QStringLiteral("Сила тока больше у плюса источника.");
        wrong.conclusionRight = false;
        wrong.conclusionAttempts = 5;
        QTest::addRow("conclusion wrong")
            << wrong
            << QStringList{"Вывод: " + wrong.conclusion, "Проверка вывода: неверно, попыток: 5."}
            << QStringList{"Вывод не сделан"};
        // conclusionRight stays true in this copy, so the row also shows that the flag alone does
        // not bring out a verdict. The absent word "верно" covers "неверно" too, as it is
        // contained in it; the "неверных" of the task lines does not contain it and may stay.
        ReportContent none = c;
        none.conclusion.clear();
        none.conclusionAttempts = 0;
        QTest::addRow("no conclusion")
            << none << QStringList{"Вывод не сделан."} << QStringList{"Проверка вывода", "верно"};
        QTest::addRow("checks per task")
            << c
            << QStringList{"Задание 1: проверок: 4, из них неверных: 1.",
                   "Задание 2: проверок: 2, из них неверных: 0.",
                   "Задание 3: проверок: 7, из них неверных: 3."}
            << QStringList{};
        // The name is two spaces rather than empty: a name of blanks has to count as not typed.
        // With the rows cleared, no current may be left in the text.
        ReportContent blank = c;
        blank.pupil = QStringLiteral("  ");
        blank.form.clear();
        blank.rows.clear();
        QTest::addRow("nothing typed, nothing measured: lines to fill in by hand")
            << blank << QStringList{"Ученик: ______________________________, класс: ______"}
            << QStringList{"0,40"};
    }
    void pdfText()
    {
        QFETCH(ReportContent, content);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // All rows write to the same name, so each replaces the PDF of the row before it.
        const QString path = file(QStringLiteral("report.pdf"));
        QString error;
        QVERIFY2(lab::write_report_pdf(content, path, &error), qPrintable(error));
        if (!m_poppler)
            QSKIP("no poppler here: the PDF is read back on Linux");
        const QString text = pdf_text(path);
        for (const QString &words : present)
            QVERIFY2(pdf_has(text, words), qPrintable(words + "\nnot in:\n" + text));
        for (const QString &words : absent)
            QVERIFY2(!pdf_has(text, words), qPrintable(words + "\nin:\n" + text));
    }

    // A number and its unit stay on one line.
    void noBreakBeforeUnits()
    {
        QPdfWriter writer(file(QStringLiteral("units.pdf")));
        // The document is examined before it is printed, and through toRawText(): toPlainText()
        // would turn U+00A0 into an ordinary space and hide the very thing tested.
        const auto document = lab::report_document(filled(*m_pictures), writer);
        const QString text = document->toRawText();
        QVERIFY2(
            text.contains(QStringLiteral("±0,025") + nbsp + QStringLiteral("А")), qPrintable(text));
    }

    // Whatever the pupil typed as a name prints as typed, and the default file name is one
    // every file system takes.
    void hostileName_data()
    {
        // The same input has two expected results. The file name loses characters that file
        // systems refuse, while the printed line keeps them.
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("read"); // what pdftotext reads on the pupil's line
        // In the file name "<", ">" and "/" turn into spaces and runs of spaces shrink to one:
        // "8<i>Б</i>" gives "8 i Б i". On paper the tags have to show as text and not switch on
        // bold or italics.
        QTest::addRow("markup") << "<b>Иванов</b>" << "8<i>Б</i>"
                                << "b Иванов b, 8 i Б i, 2027-01-03.pdf"
                                << "Ученик: <b>Иванов</b>, класс: 8<i>Б</i>";
        // "&" is allowed in a file name and stays. On paper the five characters "&amp;" must come
        // out as typed; taken as markup they would print as a lone "&".
        QTest::addRow("an entity") << "Пётр &amp; Co" << "8&"
                                   << "Пётр &amp; Co, 8&, 2027-01-03.pdf"
                                   << "Ученик: Пётр &amp; Co, класс: 8&";
        // Only the double quotes go from the file name; apostrophes and angle quotes are kept.
        QTest::addRow("quotes") << "\"Пётр\" 'Шарик'" << "«8Б»"
                                << "Пётр 'Шарик', «8Б», 2027-01-03.pdf"
                                << "Ученик: \"Пётр\" 'Шарик', класс: «8Б»";
        // The slashes become spaces, and the dots and spaces then leading the name are dropped,
        // which leaves "etc passwd". Without separators the result names a file in the chosen
        // folder and not a path out of it.
        QTest::addRow("slashes and colons") << "../../etc/passwd" << "C:\\8Б"
                                            << "etc passwd, C 8Б, 2027-01-03.pdf"
                                            << "Ученик: ../../etc/passwd, класс: C:\\8Б";
        // The name part is cut to 60 UTF-16 units in the file name, yet printed at its full 300
        // letters.
        QTest::addRow("300 letters") << QString(300, QChar(0x0416)) << "8Б"
                                     << QString(60, QChar(0x0416)) + ", 8Б, 2027-01-03.pdf"
                                     << "Ученик: " + QString(300, QChar(0x0416)) + ", класс: 8Б";
        // Qt's PDF writer maps glyphs back to characters of the Basic Multilingual Plane only:
        // the emoji is drawn, in DejaVu Sans, and pdftotext reads no character for it.
        QTest::addRow("emoji") << "Пётр 😀" << "8Б" << "Пётр 😀, 8Б, 2027-01-03.pdf"
                               << "Ученик: Пётр , класс: 8Б";
        // An emoji takes two UTF-16 units, so after 59 letters the limit of 60 falls in the middle
        // of the first one. It has to go as a whole: half a surrogate pair is not a valid
        // character.
        QTest::addRow("emoji cut at the length")
            << QString(59, QLatin1Char('a')) + "😀😀" << "8Б"
            << QString(59, QLatin1Char('a')) + ", 8Б, 2027-01-03.pdf"
            << "Ученик: " + QString(59, QLatin1Char('a')) + ", класс: 8Б";
        // Tab, newline and the 0x01 character become spaces both in the file name and on paper,
        // while "*", "?" and "|" are removed from the file name only. The escape \x01 ends before
        // the Cyrillic "Б"; a Latin "B" there would be read as one more hex digit.
        QTest::addRow("control characters and stars") << "Пётр\tИ*\n?|" << "8\x01Б"
                                                      << "Пётр И, 8 Б, 2027-01-03.pdf"
                                                      << "Ученик: Пётр И* ?|, класс: 8 Б";
    }
    void hostileName()
    {
        QFETCH(QString, pupil);
        QFETCH(QString, form);
        QFETCH(QString, fileName);
        QFETCH(QString, read);
        ReportContent content = filled(*m_pictures);
        content.pupil = pupil;
        content.form = form;
        // The suggested name is then really used for the PDF, so the file system itself confirms
        // that it can be taken.
        const QString name = lab::report_file_name(content);
        QCOMPARE(name, fileName);
        const QString path = file(name);
        QString error;
        QVERIFY2(lab::write_report_pdf(content, path, &error), qPrintable(error));
        QVERIFY(QFileInfo(path).isFile());
        if (!m_poppler)
            QSKIP("no poppler here: the PDF is read back on Linux");
        const QString text = pdf_text(path);
        QVERIFY2(pdf_has(text, read), qPrintable(text));
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("fileName");
        const QDate date(2027, 1, 3);
        QTest::addRow("name, class, date")
            << "Иванов Пётр" << "8Б" << date << "Иванов Пётр, 8Б, 2027-01-03.pdf";
        // "Отчёт" stands in for a missing name, and an empty class goes together with its comma.
        QTest::addRow("no name") << "" << "" << date << "Отчёт, 2027-01-03.pdf";
        QTest::addRow("no name, a class") << " " << "8Б" << date << "Отчёт, 8Б, 2027-01-03.pdf";
        QTest::addRow("spaces around and inside")
            << "  Иванов   Пётр  " << " 8 Б " << date << "Иванов Пётр, 8 Б, 2027-01-03.pdf";
        // Leading dots are dropped, since on Unix they would hide the file. The dot at the end of
        // the name stays.
        QTest::addRow("a hidden file's dot")
            << "..Пётр." << "8Б" << date << "Пётр., 8Б, 2027-01-03.pdf";
        // Name and class are empty once cleaned, so the result must be the same as when nothing
        // was typed. The test for emptiness therefore has to follow the cleaning.
        QTest::addRow("only refused characters")
            << "/:*?" << "<>" << date << "Отчёт, 2027-01-03.pdf";
        // A null QDate leaves out the date and the comma before it.
        QTest::addRow("no date") << "Пётр" << "8Б" << QDate() << "Пётр, 8Б.pdf";
    }
    void fileName()
    {
        QFETCH(QString, pupil);
        QFETCH(QString, form);
        QFETCH(QDate, date);
        QFETCH(QString, fileName);
        ReportContent content;
        content.pupil = pupil;
        content.form = form;
        content.date = date;
        QCOMPARE(lab::report_file_name(content), fileName);
    }

    // Everything fits on one page, and the diagrams are drawn there: the page with them differs
    // from the same page with blank pictures in their place, over a band of their height.
    void pages()
    {
        const ReportContent content = filled(*m_pictures);
        ReportContent blank = content;
        // The blank pictures keep the pixel size and the device pixel ratio of the real ones.
        // Otherwise the layout would change, and the shifted text below would count as a
        // difference.
        for (QImage &diagram : blank.diagrams) {
            const QImage drawn = diagram;
            diagram = QImage(drawn.size(), QImage::Format_ARGB32);
            // A QImage made from a size alone has undefined pixels, so it must be filled before
            // use.
            diagram.fill(Qt::white);
            diagram.setDevicePixelRatio(drawn.devicePixelRatio());
        }
        const QString drawnPath = file(QStringLiteral("drawn.pdf"));
        const QString blankPath = file(QStringLiteral("blank.pdf"));
        QVERIFY(lab::write_report_pdf(content, drawnPath, nullptr));
        QVERIFY(lab::write_report_pdf(blank, blankPath, nullptr));
        if (!m_poppler)
            QSKIP("no poppler here: the PDF is read back on Linux");
        const QList<QImage> drawn = lab::test::pdf_pages(drawnPath, folder());
        const QList<QImage> empty = lab::test::pdf_pages(blankPath, folder());
        // QCOMPARE returns from the test on failure, so front() below is never called on an empty
        // list.
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(empty.size(), 1);
        const QImage &a = drawn.front();
        const QImage &b = empty.front();
        QCOMPARE(a.size(), b.size());
        // The band starts out inverted, top past the last row and bottom before the first, so the
        // first differing pixel sets both ends.
        int top = a.height();
        int bottom = -1;
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                // Counts pixels that the drawing makes clearly darker, by more than 48 of 255 grey
                // levels. Against white, 200 counts (248 < 255) and 210 does not (258), which
                // leaves out faint smoothing at the edges.
                if (qGray(a.pixel(x, y)) + 48 < qGray(b.pixel(x, y))) {
                    ++differing;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // At 60 dpi a diagram 56 mm wide is about 130 by 75 pixels.
        QVERIFY2(differing > 3 * 400, qPrintable(QString::number(differing)));
        // The band has to be about one diagram high, near 75 pixels. Three diagrams stacked one
        // above the other would span some 225 and fail, so this also checks that they stand side
        // by side.
        QVERIFY2(bottom - top > 50 && bottom - top < 110,
            qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
    }

    // A long table goes on to a second page, every row printed once.
    void twoPages()
    {
        ReportContent content = filled(*m_pictures);
        content.rows.clear();
        // The currents are just row labels: 7 gives "0,7", 23 gives "2,3" and 40 gives "4,0". As
        // each row has its own value, a line found in the text can belong to that row only.
        for (int ohms = 1; ohms <= 40; ++ohms) {
            const QString current = QStringLiteral("%1,%2").arg(ohms / 10).arg(ohms % 10);
            content.rows.push_back({ohms, {current, current, current}});
        }
        const QString path = file(QStringLiteral("long.pdf"));
        QVERIFY(lab::write_report_pdf(content, path, nullptr));
        if (!m_poppler)
            QSKIP("no poppler here: the PDF is read back on Linux");
        QCOMPARE(lab::test::pdf_pages(path, folder()).size(), 2);
        const QString text = pdf_text(path);
        // pdftotext ends each page with a form feed, the last one included, so two pages give two.
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
        for (const lab::ReportRow &row : content.rows) {
            const QString line = QStringLiteral("%1 %2 %2 %2").arg(row.ohms).arg(row.currents[0]);
            QVERIFY2(pdf_has(text, line), qPrintable(line));
        }
        // Section 1 is the text after the first form feed, that is the second page: what follows
        // the table has to move on with it.
        QVERIFY(pdf_has(text.section(QLatin1Char('\f'), 1), QStringLiteral("Задание 3: проверок")));
    }

    // A device that will not start (a printer's file that cannot be written) is reported.
    void deviceThatWillNotStart()
    {
        QPdfWriter writer(QStringLiteral("/proc/no/report.pdf"));
        // The expected warning must be announced before the call and match word for word. The test
        // also fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!lab::print_report(filled(*m_pictures), writer));
    }

    // The diagrams go into the PDF as drawn, not scaled down: sharp on paper.
    void diagramsAtFullResolution()
    {
        const ReportContent content = filled(*m_pictures);
        const QString path = file(QStringLiteral("images.pdf"));
        QVERIFY(lab::write_report_pdf(content, path, nullptr));
        if (!m_poppler)
            QSKIP("no poppler here: the PDF is read back on Linux");
        const QList<QSize> sizes = lab::test::pdf_image_sizes(path);
        // One image per task, in task order, measured in pixels. The casts are there because
        // QCOMPARE wants both sides of the same type.
        QCOMPARE(sizes.size(), qsizetype(lab::task_count));
        for (std::size_t i = 0; i < lab::task_count; ++i)
            QCOMPARE(sizes[qsizetype(i)], content.diagrams[i].size());
    }

    // The text is real text in the program's own typeface, embedded: it reads on any computer.
    void fontsEmbedded()
    {
        const QString path = file(QStringLiteral("fonts.pdf"));
        QVERIFY(lab::write_report_pdf(filled(*m_pictures), path, nullptr));
        if (!m_poppler)
            QSKIP("no poppler here: the PDF is read back on Linux");
        const QList<lab::test::PdfFont> fonts = lab::test::pdf_fonts(path);
        QVERIFY(!fonts.isEmpty());
        bool liberation = false;
        // Each font must be embedded, but further families beside Liberation Sans are accepted.
        // The name is searched with contains() because embedded subsets usually carry a prefix
        // before it.
        for (const lab::test::PdfFont &font : fonts) {
            QVERIFY2(font.embedded, qPrintable(font.name));
            liberation = liberation || font.name.contains(QStringLiteral("LiberationSans"));
        }
        QVERIFY(liberation);
    }

    // A folder that takes no file: false, a message naming the file, and nothing written.
    void unwritable_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addRow("no such folder") << "missing/report.pdf";
        QTest::addRow("a file where the folder should be") << "file/report.pdf";
        QTest::addRow("a folder where the file should be") << "folder";
    }
    void unwritable()
    {
        QFETCH(QString, relative);
        // A directory of its own, not folder(): the count of entries at the end would be upset by
        // the PDFs of other tests.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Sets the stage for all three rows: an empty file called "file" and a directory called
        // "folder". This local variable hides the member function file(), so the path is built
        // from dir.
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QString path = dir.filePath(relative);
        QString error;
        QVERIFY(!lab::write_report_pdf(filled(*m_pictures), path, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Не удалось сохранить отчёт в файл «")),
            qPrintable(error));
        // The message shows the path as the platform writes it, with backslashes on Windows, so
        // the expected path is converted in the same way.
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        // The two entries are the ones made above. A third would be a leftover of the failed save,
        // or a "missing" folder created on the way.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
        // The message is optional.
        QVERIFY(!lab::write_report_pdf(filled(*m_pictures), path, nullptr));
    }

    // Under English the report is English, the decimal point the locale's.
    void english()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/ampermetr_en.qm")));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        ReportContent content = filled(*m_pictures);
        content.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
        // The currents are given with points because they are printed as they stand. The point in
        // "±0.025 A" is the one that comes from the locale.
        content.rows = {{5, {QStringLiteral("0.40"), QStringLiteral("0.40"), QString()}}};
        const QString path = file(QStringLiteral("english.pdf"));
        QVERIFY(lab::write_report_pdf(content, path, nullptr));
        // The file name is made while the translator is still installed, like the PDF. It has to
        // equal the Russian one, its date being written in ISO form whatever the locale.
        const QString name = lab::report_file_name(content);
        // Taken out before the results are compared, so that a failed check does not leave English
        // on for later tests. If an earlier check returns first, the destructor of QTranslator
        // removes it.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(name, QStringLiteral("Иванов Пётр, 8Б, 2027-01-03.pdf"));
        if (!m_poppler)
            QSKIP("no poppler here: the PDF is read back on Linux");
        const QString text = pdf_text(path);
        for (const QString &words : {QStringLiteral("Pupil: Иванов Пётр, class: 8Б"),
                 QStringLiteral("Date: Sunday, 3 January 2027"), QStringLiteral("±0.025 A"),
                 QStringLiteral("5 0.40 0.40 —")})
            QVERIFY2(pdf_has(text, words), qPrintable(words + "\nnot in:\n" + text));
        QVERIFY2(!text.contains(QStringLiteral("Ученик")), qPrintable(text));
    }

private:
    // The folder the PDFs go to.
    QString folder() const { return m_folder.isEmpty() ? m_dir.path() : m_folder; }
    // Builds a path only; nothing is created or checked here.
    QString file(const QString &name) const { return QDir(folder()).filePath(name); }

    std::unique_ptr<lab::PictureSet> m_pictures;
    // Removed with its contents when the test object is destroyed, which is why PDFs to be kept go
    // to m_folder instead.
    QTemporaryDir m_dir;
    QString m_folder;
    // Set once in initTestCase(). While it is false, tests stop after writing and do not read the
    // PDF back.
    bool m_poppler = false;
};

// Supplies main() with the application object that Qt needs before fonts and text layout can be
// used.
QTEST_MAIN(TstReport)
#include "tst_report.moc"
