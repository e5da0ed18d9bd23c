// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Replays the fuzzer's seed corpus through its oracle, so that the ordinary build keeps every
// input the fuzzer ever found interesting agreeing with the references.

#include "decimal_oracle.h"
#include "lab_test.h"

#include <QTest>

class TstDecimalCorpus : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void replay_data();
    void replay();
};

void TstDecimalCorpus::replay_data()
{
    QTest::addColumn<QString>("path");

    const QDir corpus(QStringLiteral(LAB_FUZZ_CORPUS_DIR));
    const QFileInfoList files = corpus.entryInfoList(QDir::Files, QDir::Name);
    // A wrong directory would otherwise pass without replaying anything.
    QVERIFY2(!files.isEmpty(), qPrintable(corpus.path()));
    for (const QFileInfo &file : files)
        QTest::addRow("%s", qPrintable(file.fileName())) << file.filePath();
}

void TstDecimalCorpus::replay()
{
    QFETCH(QString, path);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray input = file.readAll();
    const std::string mismatch = lab::fuzz::find_decimal_mismatch(
        reinterpret_cast<const std::uint8_t *>(input.constData()),
        static_cast<std::size_t>(input.size()));
    QVERIFY2(mismatch.empty(), mismatch.c_str());
}

QTEST_GUILESS_MAIN(TstDecimalCorpus)
#include "tst_decimal_corpus.moc"
