#include "bench_drawing.h"
#include "lab_test.h"
#include "pictures.h"

#include <QPainter>
#include <QtTest>

using lab::TStend;

namespace {

constexpr QRgb silver = 0xFFC0C0C0;
constexpr QRgb white = 0xFFFFFFFF;

struct Surfaces
{
    QImage bench;
    QImage diagram;
};

Surfaces draw(const TStend &state, const lab::PictureSet &pictures)
{
    Surfaces s{lab::make_surface(lab::bench_surface_size, pictures.devicePixelRatio()),
        lab::make_surface(lab::diagram_surface_size, pictures.devicePixelRatio())};
    lab::paint_bench(s.bench, s.diagram, state, pictures);
    return s;
}

TStend bench(int task, std::initializer_list<int> plugs = {}, int vkl = 0)
{
    TStend state;
    lab::select_task(state, task);
    for (const int k : plugs)
        lab::set_plug(state, k, true);
    lab::reostat(state);
    state.vkl = vkl;
    return state;
}

// The picture shows at `at`: its opaque pixels inside `inner` (picture coordinates) are found on
// the surface unchanged.
bool pictureAt(const QImage &surface, const QImage &picture, QPoint at, QRect inner)
{
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) == 255 && surface.pixel(at + QPoint(x, y)) != p) {
                qWarning("picture differs at %d,%d", x, y);
                return false;
            }
        }
    }
    return true;
}

} // namespace

class TstBenchDrawing : public QObject
{
    Q_OBJECT

private slots:
    void init() { lab::test::fail_on_warnings(); }
    void initTestCase() { m_pictures = std::make_unique<lab::PictureSet>(1.0); }
    void startUpBench();
    void wiresAreSilverPolylines_data();
    void wiresAreSilverPolylines();
    void plugsOnlyWhereInserted();
    void taskThreeMovesBatteryAndAmmeter();
    void switchPictureFollowsPower();
    void diagramFollowsTask_data();
    void diagramFollowsTask();
    void everyCallStartsFromWhite();
    void needleOverFaceShowsOnlyTheSpike();
    void plugOverBoxLeavesBoxVisible();
    void diagramWhiteIsLeftOut();
    void doubleScaleKeepsLayoutWithTwiceThePixels();

private:
    QImage image(const char *name) const { return m_pictures->picture(QLatin1String(name)); }
    std::unique_ptr<lab::PictureSet> m_pictures;
};

void TstBenchDrawing::startUpBench()
{
    const Surfaces s = draw(TStend{}, *m_pictures);
    QCOMPARE(s.bench.size(), QSize(641, 473));
    QCOMPARE(s.diagram.size(), QSize(293, 165));

    QVERIFY(pictureAt(s.bench, image("Img_Rm"), {250, 330}, {20, 20, 188, 100}));
    QVERIFY(pictureAt(s.bench, image("Img_akum"), {22, 312}, {20, 50, 120, 90}));
    QVERIFY(pictureAt(s.bench, image("Img_vk0"), {30, 180}, {5, 10, 90, 85}));
    QVERIFY(pictureAt(s.bench, image("Img_amp"), {222, 10}, {0, 0, 248, 130}));
    QVERIFY(pictureAt(s.diagram, image("Img_sh1"), {0, 0}, {0, 0, 293, 165}));
    // No plug: above the box's top edge, where a plug head would be, the bench is white.
    for (const int x : {297, 341, 384, 428})
        QCOMPARE(s.bench.pixel(x, 322), white);
    // Away from everything.
    for (const QPoint p : {QPoint(5, 5), QPoint(600, 450), QPoint(150, 100), QPoint(620, 200)})
        QCOMPARE(s.bench.pixel(p), white);
}

void TstBenchDrawing::wiresAreSilverPolylines_data()
{
    QTest::addColumn<int>("task");
    QTest::addRow("task 1") << 1;
    QTest::addRow("task 2") << 2;
    QTest::addRow("task 3") << 3;
}

void TstBenchDrawing::wiresAreSilverPolylines()
{
    QFETCH(int, task);
    const Surfaces s = draw(bench(task, {1}, 1), *m_pictures);
    const lab::TaskLayout &layout = lab::task_layout(task);
    for (const std::vector<QPoint> &wire : layout.wires) {
        for (size_t i = 1; i < wire.size(); ++i) {
            const QPoint a = wire[i - 1];
            const QPoint b = wire[i];
            const QPoint step((b.x() > a.x()) - (b.x() < a.x()), (b.y() > a.y()) - (b.y() < a.y()));
            const QPoint across(step.y(), step.x());
            // Every pixel of the segment, three pixels wide, lies over the pictures; the ends
            // are rounded.
            QCOMPARE(s.bench.pixel(a), silver);
            for (QPoint p = a + step; p != b; p += step) {
                for (const int d : {-1, 0, 1}) {
                    const QPoint q = p + across * d;
                    QVERIFY2(s.bench.pixel(q) == silver,
                        qPrintable(QStringLiteral("%1,%2").arg(q.x()).arg(q.y())));
                }
            }
            QCOMPARE(s.bench.pixel(b), silver);
            // Three pixels, not more, where the segment is long enough to have a middle.
            const QPoint middle = a + step * (qMax(qAbs(b.x() - a.x()), qAbs(b.y() - a.y())) / 2);
            if (middle != a && middle != b) {
                QVERIFY(s.bench.pixel(middle + across * 2) != silver
                    || s.bench.pixel(middle - across * 2) != silver);
            }
        }
    }
}

void TstBenchDrawing::plugsOnlyWhereInserted()
{
    const Surfaces s = draw(bench(2, {2, 4}), *m_pictures);
    const QImage plug = image("Img_kluch");
    const QRect head(0, 0, 17, 12);
    QVERIFY(pictureAt(s.bench, plug, {373, 37}, head));
    QVERIFY(pictureAt(s.bench, plug, {460, 37}, head));
    // Plugs 1 and 3 stay out: white above the box, the box's strip below.
    QCOMPARE(s.bench.pixel(329 + 8, 37 + 5), white);
    QCOMPARE(s.bench.pixel(416 + 8, 37 + 5), white);
    QCOMPARE(s.bench.pixel(329 + 8, 37 + 25), image("Img_Rm").pixel(47, 12));
}

void TstBenchDrawing::taskThreeMovesBatteryAndAmmeter()
{
    const Surfaces s = draw(bench(3), *m_pictures);
    QVERIFY(pictureAt(s.bench, image("Img_akum"), {460, 312}, {20, 50, 120, 90}));
    QVERIFY(pictureAt(s.bench, image("Img_amp"), {160, 250}, {0, 0, 248, 130}));
    QVERIFY(pictureAt(s.bench, image("Img_Rm"), {170, 40}, {20, 20, 188, 100}));
    QVERIFY(pictureAt(s.diagram, image("Img_sh3"), {0, 0}, {0, 0, 293, 165}));
    // The battery's old place is empty; the switch is wired at its sides.
    QCOMPARE(s.bench.pixel(100, 400), white);
    QCOMPARE(s.bench.pixel(31, 230), silver);
    QCOMPARE(s.bench.pixel(130, 230), silver);
}

void TstBenchDrawing::switchPictureFollowsPower()
{
    const Surfaces off = draw(bench(1, {}, 0), *m_pictures);
    const Surfaces on = draw(bench(1, {}, 1), *m_pictures);
    QVERIFY(pictureAt(off.bench, image("Img_vk0"), {30, 180}, {5, 10, 90, 85}));
    QVERIFY(pictureAt(on.bench, image("Img_vk1"), {30, 180}, {5, 10, 90, 85}));
}

void TstBenchDrawing::diagramFollowsTask_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("diagram");
    QTest::addRow("task 1") << 1 << "Img_sh1";
    QTest::addRow("task 2") << 2 << "Img_sh2";
    QTest::addRow("task 3") << 3 << "Img_sh3";
}

void TstBenchDrawing::diagramFollowsTask()
{
    QFETCH(int, task);
    QFETCH(QString, diagram);
    const Surfaces s = draw(bench(task), *m_pictures);
    QImage expected = lab::make_surface(lab::diagram_surface_size, 1.0);
    QPainter(&expected).drawImage(0, 0, m_pictures->picture(diagram));
    QCOMPARE(s.diagram, expected);
}

void TstBenchDrawing::everyCallStartsFromWhite()
{
    Surfaces s = draw(bench(2, {1, 2, 3}, 1), *m_pictures);
    const Surfaces first = draw(bench(1), *m_pictures);
    lab::paint_bench(s.bench, s.diagram, bench(1), *m_pictures);
    QCOMPARE(s.bench, first.bench);
    QCOMPARE(s.diagram, first.diagram);
    lab::paint_bench(s.bench, s.diagram, bench(1), *m_pictures);
    QCOMPARE(s.bench, first.bench);
}

void TstBenchDrawing::needleOverFaceShowsOnlyTheSpike()
{
    QImage face = image("Img_amp");
    const QImage needle = image("Img_str");
    QPainter(&face).drawImage(20, 56, needle);
    QCOMPARE(face.pixel(20, 56), white);
    QCOMPARE(face.pixel(29, 56), white);
    QCOMPARE(face.pixel(22, 60), white);
    QVERIFY(qGray(face.pixel(24, 56)) < 80);
    QVERIFY(qGray(face.pixel(25, 56)) < 80);
}

void TstBenchDrawing::plugOverBoxLeavesBoxVisible()
{
    QImage box = image("Img_Rm");
    const QImage original = box;
    QPainter(&box).drawImage(39, -13, image("Img_kluch"));
    // Beside the stem (plug columns 0 and 16 at plug rows 20 and 34) the box shows through.
    for (const QPoint p : {QPoint(39, 7), QPoint(55, 7), QPoint(39, 21), QPoint(55, 21)})
        QCOMPARE(box.pixel(p), original.pixel(p));
    QVERIFY(box.pixel(47, 1) != original.pixel(47, 1));
}

void TstBenchDrawing::diagramWhiteIsLeftOut()
{
    const Surfaces s = draw(bench(1), *m_pictures);
    const QImage shown = lab::white_as_transparent(s.diagram);
    QCOMPARE(qAlpha(shown.pixel(0, shown.height() - 1)), 0);
    QCOMPARE(qAlpha(shown.pixel(146, 82)), 0);
    int lines = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            lines += qAlpha(shown.pixel(x, y)) == 255 && qGray(shown.pixel(x, y)) < 30;
    }
    QVERIFY(lines > 500);
}

void TstBenchDrawing::doubleScaleKeepsLayoutWithTwiceThePixels()
{
    const lab::PictureSet sharp(2.0);
    const Surfaces s = draw(bench(1, {}, 1), sharp);
    QCOMPARE(s.bench.size(), QSize(1282, 946));
    QCOMPARE(s.bench.deviceIndependentSize().toSize(), QSize(641, 473));
    // Wire 1's horizontal run at y 295 is six device pixels thick, with hard edges.
    for (int y = 588; y <= 593; ++y)
        QCOMPARE(s.bench.pixel(80, y), silver);
    QCOMPARE(s.bench.pixel(80, 587), white);
    QCOMPARE(s.bench.pixel(80, 594), white);
    // The ammeter in place: its zero tick at device column 2 * (222 + 24).
    QVERIFY(qGray(s.bench.pixel(2 * 246, 2 * 10 + 2 * 48)) < 80);
}

QTEST_MAIN(TstBenchDrawing)
#include "tst_bench_drawing.moc"
