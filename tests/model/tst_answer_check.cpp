#include <QtTest>

class Tst_answer_check : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(Tst_answer_check)
#include "tst_answer_check.moc"
