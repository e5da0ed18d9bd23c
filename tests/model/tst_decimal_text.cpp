#include <QtTest>

class Tst_decimal_text : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(Tst_decimal_text)
#include "tst_decimal_text.moc"
