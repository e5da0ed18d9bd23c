// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lab_test.h"
#include "render/bench_drawing.h"
#include "render/pictures.h"
#include "tasks.h"
#include "ui/controls.h"
#include "ui/lab_window.h"
#include "ui/look.h"
#include "window_test.h"
#if LAB_TEST_SVG_SOURCES
#include "render/picture_sources.h"
#endif

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

using lab::test::control;

namespace {

// WCAG's relative luminance and contrast ratio.
double luminance(QRgb colour)
{
    // Turns a channel from 0 to 255 into linear light. 10 is 0.039 of full and takes the straight
    // part, giving about 0.003; 11 is 0.043 and takes the power curve. Alpha plays no part.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour))
        + 0.0722 * linear(qBlue(colour));
}

// The order of the colours does not matter, as the lighter one goes on top. Equal colours give 1;
// black and white give 1.05 / 0.05 = 21, the largest ratio.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a dark desktop theme hands the application: Adwaita's dark variant through Qt's GTK
// theme gives Fusion's dark colours, every role set.
QPalette darkDesktop()
{
    // One palette role with the colour for a window in use or in the background, and the colour
    // for a disabled control.
    struct Role
    {
        QPalette::ColorRole role;
        QRgb enabled;
        QRgb disabled;
    };
    // Colours are written as alpha, red, green, blue. All are opaque but the placeholder text,
    // whose alpha of 0x80 is why the loop below uses fromRgba rather than fromRgb.
    const Role roles[] = {{QPalette::WindowText, 0xFFF0F0F0, 0xFF828282},
        {QPalette::Button, 0xFF323232, 0xFF323232}, {QPalette::Light, 0xFF4B4B4B, 0xFF4B4B4B},
        {QPalette::Midlight, 0xFF2A2A2A, 0xFF2A2A2A}, {QPalette::Dark, 0xFF212121, 0xFFBEBEBE},
        {QPalette::Mid, 0xFF262626, 0xFF262626}, {QPalette::Text, 0xFFF0F0F0, 0xFF828282},
        {QPalette::BrightText, 0xFF4B4B4B, 0xFF4B4B4B},
        {QPalette::ButtonText, 0xFFF0F0F0, 0xFF828282}, {QPalette::Base, 0xFF242424, 0xFF323232},
        {QPalette::Window, 0xFF323232, 0xFF323232}, {QPalette::Shadow, 0xFF191919, 0xFF252525},
        {QPalette::Highlight, 0xFF308CC6, 0xFF919191},
        {QPalette::HighlightedText, 0xFFF0F0F0, 0xFFF0F0F0},
        {QPalette::AlternateBase, 0xFF2B2B2B, 0xFF2B2B2B},
        {QPalette::PlaceholderText, 0x80F0F0F0, 0x80F0F0F0}};
    QPalette dark;
    for (const Role &r : roles) {
        // Active and inactive share a colour, so losing the window's focus changes nothing in this
        // palette.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            dark.setColor(group, r.role, QColor::fromRgba(r.enabled));
        dark.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
    }
    return dark;
}

// Walks the role numbers instead of a written list, so roles that a newer Qt adds are checked too.
// NoRole lies inside the range and is no real colour role, so it is left out.
QList<QPalette::ColorRole> everyRole()
{
    QList<QPalette::ColorRole> roles;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role != QPalette::NoRole)
            roles << QPalette::ColorRole(role);
    }
    return roles;
}

// Names for test rows and failure messages. The default stands for Disabled, the one other group
// the tests pass in.
const char *groupName(QPalette::ColorGroup group)
{
    switch (group) {
    case QPalette::Active: return "active";
    case QPalette::Inactive: return "inactive";
    default: return "disabled";
    }
}

// The form must be an ancestor of the control, as mapTo requires. The result also indexes pixels
// of the form's grab, which relies on one image pixel per widget unit.
QRect rectInForm(const QWidget &form, const QWidget &control)
{
    return {control.mapTo(&form, QPoint(0, 0)), control.size()};
}

// Where a control's text stands: inside a button's or field's frame, right of a check box's mark.
QRect textArea(const QWidget &form, const QWidget &control)
{
    const QRect whole = rectInForm(form, control);
    // Four pixels come off each side, so a 100 by 30 button leaves 92 by 22 and the frame's own
    // lines are not taken for ink.
    if (qobject_cast<const QPushButton *>(&control) || qobject_cast<const QLineEdit *>(&control))
        return whole.adjusted(4, 4, -4, -4);
    // The mark's width comes from the style: with a mark of 13 pixels the area starts 17 pixels
    // in. Its dark outline would otherwise count as text.
    if (qobject_cast<const QCheckBox *>(&control))
        return whole.adjusted(control.style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4, 0, 0, 0);
    return whole;
}

// What inkOf measures in an area. A contrast of 1 is the lowest there can be, so it stays when
// nothing stands out from the background.
struct Ink
{
    QRgb background = 0;
    double contrast = 1; // of the ink that stands out most, drawn in at least a few pixels
};

// The area's background is its most common colour among the shades nearest the commonest (a
// button's face is a gradient, a shade a row, and bold letters can outnumber any one shade); its
// ink, the colour that stands out most from it among those drawn in at least five pixels (the
// core of the letters, not a stray edge).
Ink inkOf(const QImage &shot, QRect area)
{
    // Keeps the upper four bits of each channel, so near colours fall together: 0xFFF3F1F0 and
    // 0xFFFEFAF5 both become 0xFFF0F0F0.
    const auto shade = [](QRgb colour) { return colour & 0xFFF0F0F0; };
    std::map<QRgb, int> counts;
    std::map<QRgb, int> shades;
    // The area must hold at least one pixel and lie within the shot: with no pixel counted, the
    // maps would have no largest entry to read below.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Alpha is forced to opaque so that the same colour is not counted under two keys.
            const QRgb colour = shot.pixel(x, y) | 0xFF000000;
            ++counts[colour];
            ++shades[shade(colour)];
        }
    }
    const auto most = [](const auto &a, const auto &b) { return a.second < b.second; };
    // The shade is chosen before the exact colour. Ten rows of slightly different grey with 80
    // pixels each make one shade of 800, which beats 300 pixels of black lettering although no
    // single grey does.
    const QRgb ground = std::max_element(shades.begin(), shades.end(), most)->first;
    std::map<QRgb, int> onGround;
    for (const auto &[colour, count] : counts) {
        if (shade(colour) == ground)
            onGround[colour] = count;
    }
    Ink ink;
    ink.background = std::max_element(onGround.begin(), onGround.end(), most)->first;
    // This runs over all the counts, not just the ground's shade, since the ink is normally of
    // another shade. The background itself adds only a ratio of 1.
    for (const auto &[colour, count] : counts) {
        if (count >= 5)
            ink.contrast = std::max(ink.contrast, contrast(colour, ink.background));
    }
    return ink;
}

// The controls that take the keyboard focus, by their names in the layout.
const char *const focusable[] = {"Button4", "Button1", "Button2", "Button3", "Button5", "Button8",
    "Button9", "Button10", "Button6", "Button7", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
    "Img_vkl", "Img_str", "Ed_cen", "Ed_pok", "Ed_pred", "Tbl_izm"};

} // namespace

// Each test runs under a dark desktop palette that init sets, so light colours found in a window
// must come from the lab's own palette. The tests build their own windows and judge them mostly by
// the pixels of a grab.
class TstLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Windows come and go with each test row; the closing of the last one must not ask the
        // application to quit.
        QApplication::setQuitOnLastWindowClosed(false);
        lab::use_lab_style(*qApp);
    }
    // Runs before each data row as well as each plain test, so the desktop's palette is saved anew
    // each time.
    void init()
    {
        lab::test::fail_on_warnings();
        m_desktop = QApplication::palette();
        QApplication::setPalette(darkDesktop());
    }
    // Runs after a failed test too, so the next init saves the real desktop palette and not the
    // dark one.
    void cleanup() { QApplication::setPalette(m_desktop); }

    void thePaletteIsCompleteAndTheLabsOwn();
    void thePaletteDoesNotFollowTheStyle();
    void textReadsDarkOnLight_data();
    void textReadsDarkOnLight();
    void framesStayWhite();
    void theFocusShowsPlainly_data();
    void theFocusShowsPlainly();
    void withoutFocusTheStyleDrawsAsFusion();

private:
    // May return null, so callers check it first. Pending events are handled here so that a grab
    // shows the page settled.
    std::unique_ptr<LabWindow> experimentPage()
    {
        auto form = lab::test::experimentPage();
        if (form)
            QApplication::processEvents();
        return form;
    }

    // The palette found before the test. Cleanup puts it back, and one test sets it midway as a
    // change of the desktop's scheme.
    QPalette m_desktop;
};

void TstLook::thePaletteIsCompleteAndTheLabsOwn()
{
    const QPalette light = lab::light_palette();
    LabWindow form;
    const QPalette &window = form.palette();
    for (const QPalette::ColorGroup group :
        {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The list is held in a const variable for the whole loop, so it outlives the iteration
        // and is not copied by it.
        for (const auto roles = everyRole(); const QPalette::ColorRole role : roles) {
            const QByteArray what
                = QByteArray(groupName(group)) + " role " + QByteArray::number(role);
            // A role left unset would be filled in from the application's palette, here the dark
            // one. So being set is checked apart from having the right colour.
            QVERIFY2(light.isBrushSet(group, role), what.constData());
            QVERIFY2(window.isBrushSet(group, role), what.constData());
            QCOMPARE(window.color(group, role), light.color(group, role));
        }
    }
    // The desktop's scheme changes none of it, nor does one that follows.
    QApplication::setPalette(m_desktop);
    QCOMPARE(lab::light_palette(), light);
    QCOMPARE(form.palette().color(QPalette::Active, QPalette::Button),
        light.color(QPalette::Active, QPalette::Button));

    // Text reads on its own ground, dimmer when disabled but still there.
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[]
        = {{QPalette::WindowText, QPalette::Window}, {QPalette::ButtonText, QPalette::Button},
            {QPalette::Text, QPalette::Base}, {QPalette::ToolTipText, QPalette::ToolTipBase},
            {QPalette::HighlightedText, QPalette::Highlight}};
    for (const auto &[text, ground] : pairs) {
        const double enabled = contrast(
            light.color(QPalette::Active, text).rgb(), light.color(QPalette::Active, ground).rgb());
        QVERIFY2(enabled >= 3.0, QByteArray::number(text).constData());
        // These two pairs need only the ratio of 3 and are not compared across the groups; the
        // other three go on to the stricter checks.
        if (text == QPalette::HighlightedText || text == QPalette::ToolTipText)
            continue;
        QVERIFY(enabled >= 4.5);
        // Exact equality of doubles is meant: the same two colours go through the same arithmetic
        // and give the same number.
        QVERIFY(contrast(light.color(QPalette::Inactive, text).rgb(),
                    light.color(QPalette::Inactive, ground).rgb())
            == enabled);
        const double disabled = contrast(light.color(QPalette::Disabled, text).rgb(),
            light.color(QPalette::Disabled, ground).rgb());
        // The bounds hang on the enabled ratio: at 21 the disabled one must lie between 1.3 and
        // 10.5, at 4.5 between 1.3 and 2.25.
        QVERIFY2(disabled < enabled / 2, QByteArray::number(text).constData());
        QVERIFY2(disabled > 1.3, QByteArray::number(text).constData());
    }
}

void TstLook::thePaletteDoesNotFollowTheStyle()
{
    const QPalette light = lab::light_palette();
    // A failed comparison returns from the middle of the loop; the guard still puts the lab's
    // style back for the tests that follow.
    const auto restore = qScopeGuard([] { lab::use_lab_style(*qApp); });
    for (const QStringList keys = QStyleFactory::keys(); const QString &key : keys) {
        QApplication::setStyle(key);
        QCOMPARE(lab::light_palette(), light);
        // A new window for each style, so its palette is set up while that style is in force.
        LabWindow form;
        QCOMPARE(form.palette().color(QPalette::Active, QPalette::Button),
            light.color(QPalette::Active, QPalette::Button));
    }
}

void TstLook::textReadsDarkOnLight_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("group");
    const char *const withText[] = {"Button4", "Button1", "Button2", "Button3", "Button5",
        "Button8", "Button9", "Button10", "Button6", "Button7", "CheckBox1", "CheckBox2",
        "CheckBox3", "CheckBox4", "Ed_cen", "Ed_pok", "Ed_pred", "Label13", "Label2", "Label4",
        "Label5", "Label22", "Label6", "Label8"};
    // 24 names in three groups make 72 rows. The group travels as an int and is compared with the
    // enum in the test.
    for (const char *name : withText) {
        for (const QPalette::ColorGroup group :
            {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QTest::newRow((QByteArray(name) + ", " + groupName(group)).constData())
                << QString::fromLatin1(name) << int(group);
    }
}

// Measures the control twice, first enabled and then in the row's group, so that a disabled text
// can be judged against its own enabled contrast.
void TstLook::textReadsDarkOnLight()
{
    QFETCH(QString, name);
    QFETCH(int, group);

    const auto form = experimentPage();
    QVERIFY(form);
    auto *control = form->findChild<QWidget *>(name);
    QVERIFY(control);
    // The task button of the bench's task is disabled: another task makes it a button again.
    if (!control->isEnabled()) {
        // The first task whose button is not the one under test is clicked, then the search ends.
        // Going on could choose further tasks, the control's own among them.
        for (const lab::Task task : lab::all_tasks) {
            if (lab::test::taskButton(*form, task) != control) {
                lab::test::taskButton(*form, task)->click();
                break;
            }
        }
    }
    QVERIFY(control->isEnabled());
    // An empty field has no letters to measure, so it gets some.
    if (auto *field = qobject_cast<QLineEdit *>(control))
        field->setText(QStringLiteral("0,05"));
    const QRect area = textArea(*form, *control);

    const Ink enabled = inkOf(form->grab().toImage(), area);
    // Light greys pass and middle ones fail: 0xE0E0E0 has a luminance of about 0.75, 0xC8C8C8
    // about 0.58, and the dark desktop's 0x323232 about 0.03.
    QVERIFY2(luminance(enabled.background) > 0.7,
        qPrintable(QStringLiteral("ground %1").arg(enabled.background, 0, 16)));
    QVERIFY2(enabled.contrast >= 4.5, QByteArray::number(enabled.contrast).constData());

    // Declared outside the branch because it must live until the second grab; destroyed earlier,
    // it could hand the activation back to the form.
    QWidget other;
    if (group == QPalette::Inactive) {
        // Another window of the desktop has the focus.
        other.setGeometry(0, 0, 50, 50);
        other.show();
        other.activateWindow();
        // Both sides are awaited, the other window becoming active and the form ceasing to be, or
        // the grab could still show the active colours.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!form->isActiveWindow());
    }
    if (group == QPalette::Disabled)
        control->setEnabled(false);
    const Ink shown = inkOf(form->grab().toImage(), area);
    QVERIFY2(luminance(shown.background) > 0.7,
        qPrintable(QStringLiteral("ground %1").arg(shown.background, 0, 16)));
    if (group == QPalette::Disabled) {
        // With an enabled ratio of 16 the disabled text must fall below 8 yet stay above 1.3:
        // plainly dimmer, but visible.
        QVERIFY2(shown.contrast < enabled.contrast / 2,
            qPrintable(QStringLiteral("%1 against %2").arg(shown.contrast).arg(enabled.contrast)));
        QVERIFY2(shown.contrast > 1.3, QByteArray::number(shown.contrast).constData());
    } else {
        QVERIFY2(shown.contrast >= 4.5, QByteArray::number(shown.contrast).constData());
    }
}

void TstLook::framesStayWhite()
{
    const auto form = experimentPage();
    QVERIFY(form);
    const QImage shot = form->grab().toImage();
    for (const char *name : {"GroupBox3", "GroupBox4"}) {
        const QWidget *frame = control<QGroupBox>(*form, name);
        QVERIFY(frame);
        // Two pixels off each side leave the frame's line out.
        const QRect inside = rectInForm(*form, *frame).adjusted(2, 2, -2, -2);
        // Comparing whole values works because inkOf makes its colours opaque, as white's rgb()
        // is.
        QCOMPARE(inkOf(shot, inside).background, QColor(Qt::white).rgb());
    }
}

void TstLook::theFocusShowsPlainly_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : focusable)
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Grabs the form with and without the focus on the control and takes the differing pixels as the
// focus mark. It then checks the mark's place, contrast, length and thickness on each side.
void TstLook::theFocusShowsPlainly()
{
    QFETCH(QString, name);

    const auto form = experimentPage();
    QVERIFY(form);
    auto *control = form->findChild<QWidget *>(name);
    QVERIFY(control);
    // A control that starts out disabled cannot take the focus; pressing Button9 is expected to
    // enable it, which the next check confirms.
    if (!control->isEnabled())
        lab::test::control<QPushButton>(*form, "Button9")->click();
    QVERIFY(control->isEnabled());
    // A control whose ring stands round it is marked on the ring's place.
    QRect place = rectInForm(*form, *control);
    for (const auto outlines = form->findChildren<lab::FocusOutline *>();
        const lab::FocusOutline *outline : outlines) {
        // An outline that is a child of its target is drawn within it, so there the control's own
        // rectangle stays in use.
        if (outline->target() == control && outline->parentWidget() != control)
            place = rectInForm(*form, *outline);
    }

    // Along the focus chain with the Tab key, as the pupil goes.
    lab::test::control<QPushButton>(*form, "Button4")->setFocus(Qt::TabFocusReason);
    int tabs = 0;
    // Tab is pressed before the first comparison, so Button4, where the walk starts, is reached
    // only by going round the chain. The limit allows 59 presses and turns an endless walk into a
    // failure.
    do {
        QVERIFY2(++tabs < 60, "the Tab key never reaches the control");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } while (QApplication::focusWidget() != control);
    QVERIFY(form->testAttribute(Qt::WA_KeyboardFocusChange));
    QApplication::processEvents();
    const QImage focused = form->grab().toImage();
    // Nothing but the focus is taken away between the two shots, so what differs is the mark.
    control->clearFocus();
    QApplication::processEvents();
    const QImage unfocused = form->grab().toImage();

    // The mark stays on the control; on it, enough pixels change, and plainly.
    int changed = 0;
    int plain = 0;
    QImage ring(place.size(), QImage::Format_Mono);
    // A new QImage holds undefined pixels, so the mask must be cleared before marks are set in it.
    ring.fill(0);
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            const QRgb a = focused.pixel(x, y);
            const QRgb b = unfocused.pixel(x, y);
            if (a == b)
                continue;
            // Besides keeping the mark in its place, this ensures that the setPixel below stays
            // within the mask.
            QVERIFY2(
                place.contains(x, y), qPrintable(QStringLiteral("changed at %1,%2").arg(x).arg(y)));
            ++changed;
            if (contrast(a, b) >= 3) {
                ++plain;
                ring.setPixel(x - place.x(), y - place.y(), 1);
            }
        }
    }
    // A 100 by 30 control needs 260 pixels in plain contrast, about a line one pixel thick all
    // round. Thickness is checked separately below.
    const int perimeter = 2 * (place.width() + place.height());
    QVERIFY2(plain >= perimeter,
        qPrintable(QStringLiteral("%1 pixels in plain contrast, %2 changed, perimeter %3")
                .arg(plain)
                .arg(changed)
                .arg(perimeter)));
    // At least two pixels thick where it crosses the sides: the longest run of the mark from a
    // side into the outer third of the control (a check box's ring keeps clear of its mark).
    const auto run = [&](QPoint from, QPoint step, int depth) {
        int longest = 0;
        int length = 0;
        QPoint p = from;
        for (int i = 0; i < depth; ++i, p += step) {
            // A gap starts the count again: pixels 0, 1, 1, 0, 1 give a longest run of 2.
            length = ring.pixelIndex(p) == 1 ? length + 1 : 0;
            longest = std::max(longest, length);
        }
        return longest;
    };
    const int w = place.width();
    const int h = place.height();
    const auto thick = [&](int along, const auto &start, QPoint step) {
        // A step along x crosses the width, so a third of the width is searched, 33 pixels of 100;
        // otherwise a third of the height. Small controls are still searched 3 pixels deep.
        const int depth = std::max(3, (step.x() != 0 ? w : h) / 3);
        int thickEnough = 0;
        // Only the middle half of the side is tried. Near a corner the walk would run along the
        // neighbouring side's line and find a long run however thin the mark.
        for (int at = along / 4; at < along * 3 / 4; ++at)
            thickEnough += run(start(at), step, depth) >= 2 ? 1 : 0;
        // Half of the tried places must be thick enough. On a side of 30 the places are 7 to 21,
        // fifteen in all, so eight are needed.
        return thickEnough * 2 >= along / 2;
    };
    // Left and right walk inwards along x for places down the height; top and bottom walk along y
    // for places across the width. The far sides start at the last pixel, w - 1 or h - 1.
    QVERIFY2(thick(h, [](int y) { return QPoint(0, y); }, {1, 0}), "left");
    QVERIFY2(thick(h, [&](int y) { return QPoint(w - 1, y); }, {-1, 0}), "right");
    QVERIFY2(thick(w, [](int x) { return QPoint(x, 0); }, {0, 1}), "top");
    QVERIFY2(thick(w, [&](int x) { return QPoint(x, h - 1); }, {0, -1}), "bottom");

#if LAB_TEST_SVG_SOURCES
    // The switch's mark leaves the lettering on its face alone, in every task's placement.
    if (control == lab::test::control<lab::SwitchZone>(*form, "Img_vkl")) {
        for (const lab::Picture picture : {lab::Picture::switch_off, lab::Picture::switch_on}) {
            const auto lines = lab::word_lines(lab::picture_source(lab::picture_info(picture)));
            QVERIFY(!lines.isEmpty());
            for (const lab::WordLine &line : lines) {
                // The rectangle below runs rightwards from the line's x, which is right only for
                // text anchored at its start.
                QCOMPARE(line.anchor, QStringLiteral("start"));
                // The line's y is taken as the baseline: with a font size of 10 at y 50 the
                // rectangle covers 40 to 53, with room below for descenders.
                const QRectF lettering(
                    line.at.x(), line.at.y() - line.fontSize, line.maxWidth, line.fontSize * 1.3);
                // Rounds outwards, so pixels the lettering touches only in part are compared too.
                const QRect onForm = lettering.toAlignedRect().translated(place.topLeft());
                for (int y = onForm.top(); y <= onForm.bottom(); ++y) {
                    for (int x = onForm.left(); x <= onForm.right(); ++x)
                        QVERIFY2(focused.pixel(x, y) == unfocused.pixel(x, y),
                            qPrintable(QStringLiteral("lettering at %1,%2").arg(x).arg(y)));
                }
            }
        }
    }
#endif
}

void TstLook::withoutFocusTheStyleDrawsAsFusion()
{
    const auto form = experimentPage();
    QVERIFY(form);
    // Keyboard focus shown, but on none of the controls.
    form->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    QApplication::processEvents();
    const QImage lab = form->grab().toImage();
    const auto *ours = qobject_cast<const QProxyStyle *>(QApplication::style());
    QVERIFY(ours);
    // The name is copied out now, because setStyle deletes the application's old style and leaves
    // the pointer above dangling.
    const QString below = ours->baseStyle()->name();
    // The image named lab does not get in the way here: before a double colon only namespaces,
    // types and templates are looked up.
    const auto restore = qScopeGuard([] { lab::use_lab_style(*qApp); });
    QApplication::setStyle(below);
    // Confirms that the plain style really took over; otherwise the lab's style would be compared
    // with itself.
    QCOMPARE(QApplication::style()->name(), below);
    QApplication::processEvents();
    // The images must match pixel for pixel, so the lab's style may add nothing to a control
    // without the focus.
    QCOMPARE(form->grab().toImage(), lab);
}

QTEST_MAIN(TstLook)
#include "tst_look.moc"
