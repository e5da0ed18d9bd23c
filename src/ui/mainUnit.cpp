#include "mainUnit.h"

#include "answer_check.h"
#include "bench_drawing.h"
#include "controls.h"
#include "filtered_edit.h"
#include "needle_motion.h"
#include "platform.h"
#include "step_pause.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <memory>
#include <utility>

#ifndef LAB_CREDITS
#define LAB_CREDITS "школьный физический практикум"
#endif

lab::TStend Stend;

namespace {

using lab::FilteredEdit;
using lab::PictureControl;
using lab::PlugBox;

QFont arial(int pixels, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont answerFont()
{
    return arial(16, true, true);
}

template<typename Widget>
Widget *place(Widget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel *label(
    QWidget *parent, const QString &text, const QFont &font, QRect geometry, bool wordWrap = false)
{
    auto *control = new QLabel(text, parent);
    control->setFont(font);
    control->setGeometry(geometry);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    control->setWordWrap(wordWrap);
    return control;
}

// A one-line label sized to its text: never narrower than its place in the layout, but wide
// enough that a font a pixel wider than the layout's cannot break or clip its line.
QLabel *lineLabel(QWidget *parent, const QString &text, const QFont &font, QRect geometry)
{
    QLabel *control = label(parent, text, font, geometry);
    const int needed = QFontMetrics(font).boundingRect(text).right() + 2;
    control->resize(std::max(geometry.width(), needed), geometry.height());
    return control;
}

QPushButton *button(QWidget *parent, const QString &caption, const QFont &font, QRect geometry)
{
    auto *control = new lab::PushButton(caption, parent);
    control->setFont(font);
    control->setGeometry(geometry);
    return control;
}

QGroupBox *frame(QWidget *parent, QRect geometry)
{
    auto *control = new lab::Frame(parent);
    control->setGeometry(geometry);
    return control;
}

PictureControl *picture(QWidget *parent, const QImage &image, QPoint at)
{
    auto *control = new PictureControl(parent);
    control->setImage(image);
    control->setGeometry(QRect(at, image.deviceIndependentSize().toSize()));
    return control;
}

// The pictures are drawn for a white page, so the window keeps its light look under any desktop
// colour scheme: the style's own light colours, on white, for every role and state.
QPalette lightPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion->standardPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, Qt::white);
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, Qt::white);
    for (const QPalette::ColorGroup group :
        {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
        palette.setColor(group, QPalette::ToolTipText, Qt::black);
        palette.setColor(group, QPalette::Link, QColor(0x00, 0x00, 0xFF));
        palette.setColor(group, QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
    }
    return palette;
}

QString textA()
{
    return QStringLiteral(
        "Убедиться на опыте, что сила тока в различных последовательно соединенных участках цепи "
        "одинакова.\n"
        "При последовательном соединении проводников сила тока в любой точке цепи одинакова.\n"
        "Это значит, что в заданиях 1, 2 и 3 нашей лабораторной работы сила тока I будет "
        "постоянной.");
}

QString textB()
{
    return QStringLiteral(
        "Установите нужные ключи в магазине сопротивлений.\n"
        "Определите сопротивление магазина.\n"
        "Включите питание от источника тока и определите показания амперметра.\n"
        "Перейдите к заданию 2, а затем к заданию 3.\n"
        "Убедитесь, что показания амперметра не зависят от точки его включения в цепь и в любой "
        "точке цепи, состоящей из последовательно соединенных элементов, одинакова.\n"
        "Вывод: сила тока в любой точке цепи при последовательном соединении проводников "
        "одинакова.");
}

// The lab window is a window to a screen reader, not a pane.
QAccessibleInterface *accessibleWindow(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

QString diagramName(int task)
{
    return QStringLiteral("Схема цепи задания %1").arg(task);
}

QString resistanceName(int ohms)
{
    return QStringLiteral("Сопротивление магазина: %1 Ом").arg(ohms);
}

} // namespace

TForm1::TForm1(lab::TStend &bench, QWidget *parent, int stepMs)
    : QWidget(parent,
        Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_stend(bench)
    , m_pictures(devicePixelRatioF())
    , m_diagram(lab::make_surface(lab::diagram_surface_size, devicePixelRatioF()))
    , m_pause(new lab::StepPause(this, stepMs < 0 ? lab::StepPause::default_step_ms : stepMs))
{
    QAccessible::installFactory(accessibleWindow);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(caption());
    setWindowIcon(QIcon(QPixmap::fromImage(m_pictures.picture(QStringLiteral("icon")))));
    setFixedSize(992, 669);
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);
    setPalette(lightPalette());
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Измерение силы тока амперметром"));

    // Created in tab order, which is also the order the toolkit walks with Tab.
    const QFont rowFont = arial(16);
    Button1 = button(this, QStringLiteral("Ход работы"), rowFont, {141, 632, 120, 25});
    P1 = place(new QFrame(this), 0, 0, 992, 617);
    createSplashPage();
    Button2 = button(this, QStringLiteral("Эксперимент"), rowFont, {277, 632, 120, 25});
    Button3 = button(this, QStringLiteral("Калькулятор"), rowFont, {413, 632, 120, 25});
    Button4 = button(this, QStringLiteral("Заставка"), rowFont, {5, 632, 120, 25});
    Button5 = button(this, QStringLiteral("Закрыть"), rowFont, {840, 632, 120, 25});
    P2 = place(new QFrame(this), 0, 0, 992, 617);
    createProcedurePage();
    P3 = place(new QFrame(this), 0, 0, 992, 617);
    P3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    createExperimentPage();

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TForm1::~TForm1() = default;

const QImage &TForm1::benchSurface() const
{
    return Img_osn->image();
}

QString TForm1::caption()
{
    return QStringLiteral("  Измерение силы тока амперметром  (%1)")
        .arg(QString::fromUtf8(LAB_CREDITS));
}

void TForm1::createSplashPage()
{
    Label1 = lineLabel(P1, QStringLiteral("Лабораторная работа"), arial(21), {144, 16, 215, 24});
    GroupBox2 = frame(P1, {8, 104, 977, 385});

    Shape1 = place(new QFrame(GroupBox2), 80, 8, 244, 246);
    // A white rectangle in the colour of an active title bar.
    Shape1->setStyleSheet(QStringLiteral("background: white; border: 1px solid #0054E3;"));

    Image1 = picture(GroupBox2, m_pictures.picture(QStringLiteral("Image1")), {352, 18});
    Image1->setAccessibleName(QStringLiteral("Измерение силы тока амперметром"));
    Image2 = picture(GroupBox2, m_pictures.picture(QStringLiteral("Image2")), {85, 13});
    Image2->setAccessibleName(QStringLiteral("Фотография щитового амперметра"));
}

void TForm1::createProcedurePage()
{
    GroupBox1 = frame(P2, {8, 8, 977, 601});
    Label3 = lineLabel(
        GroupBox1, QStringLiteral("Ход работы:"), arial(21, false, true), {16, 16, 130, 24});
    QPalette blue = Label3->palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    Label3->setPalette(blue);
    Label9 = label(GroupBox1, textA(), arial(19), {8, 40, 961, 273}, true);
    Label10 = label(GroupBox1, textB(), arial(19), {8, 320, 953, 201}, true);
    // The diagrams lie inside the first text's area, over it.
    Image3 = picture(GroupBox1, m_pictures.picture(QStringLiteral("Img_sh1")), {16, 128});
    Image4 = picture(GroupBox1, m_pictures.picture(QStringLiteral("Img_sh2")), {320, 128});
    Image5 = picture(GroupBox1, m_pictures.picture(QStringLiteral("Img_sh3")), {624, 128});
    Image3->setAccessibleName(diagramName(1));
    Image4->setAccessibleName(diagramName(2));
    Image5->setAccessibleName(diagramName(3));
}

void TForm1::createExperimentPage()
{
    createBench();
    createAnswerPanel();
    createTaskControls();
}

void TForm1::createBench()
{
    GroupBox3 = frame(P3, {8, 8, 657, 490});

    // Bottom to top: the drawn bench, the switch's click zone, the needle, the value label.
    Img_osn = picture(GroupBox3, lab::make_surface(lab::bench_surface_size, devicePixelRatioF()),
        lab::bench_surface_origin);
    Img_osn->setAttribute(Qt::WA_OpaquePaintEvent);
    Img_osn->setAccessibleName(QStringLiteral(
        "Лабораторный стенд: источник тока, ключ, магазин сопротивлений и амперметр"));

    Img_vkl = place(new lab::SwitchZone(GroupBox3), 56, 208, 65, 60);
    Img_vkl->setAccessibleName(QStringLiteral("Выключатель питания"));
    Img_vkl->setAccessibleDescription(
        QStringLiteral("Включает и выключает источник тока; пробел или Enter — нажать"));
    connect(Img_vkl, &lab::SwitchZone::clicked, this, &TForm1::Img_vklClick);

    Img_str = picture(GroupBox3, m_pictures.picture(QStringLiteral("Img_str")),
        lab::needle_zero(m_stend.zadanie));
    Img_str->setAttribute(Qt::WA_TransparentForMouseEvents);
    Img_str->setAccessibleName(QStringLiteral("Стрелка амперметра"));

    Lbl_Rm = label(GroupBox3, QString::number(m_stend.Rm), arial(24, true),
        {lab::value_label_position(m_stend.zadanie), QSize(26, 29)});
    QPalette red = Lbl_Rm->palette();
    red.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    Lbl_Rm->setPalette(red);
    Lbl_Rm->setAttribute(Qt::WA_TransparentForMouseEvents);
    Lbl_Rm->adjustSize();
    Lbl_Rm->setAccessibleName(resistanceName(m_stend.Rm));

    Img_shema = place(new PictureControl(P3), 680, 256, 293, 165);
    Img_shema->setAccessibleName(diagramName(m_stend.zadanie));
}

void TForm1::createTaskControls()
{
    const QFont font = answerFont();
    Label8 = label(P3, QStringLiteral("Установка сопротивления"), font, {669, 116, 300, 29}, true);

    // Plugs before tasks: the page's tab order after the bench and the answers.
    CheckBox1 = place(new PlugBox(QStringLiteral("ключ 1"), P3), 672, 144, 121, 17);
    CheckBox2 = place(new PlugBox(QStringLiteral("ключ 2"), P3), 672, 168, 97, 17);
    CheckBox3 = place(new PlugBox(QStringLiteral("ключ 3"), P3), 672, 192, 97, 17);
    CheckBox4 = place(new PlugBox(QStringLiteral("ключ 4"), P3), 672, 216, 97, 17);
    for (PlugBox *box : plugBoxes()) {
        box->setFont(font);
        box->setAccessibleDescription(
            QStringLiteral("Вставляет ключ в магазин сопротивлений или вынимает его"));
    }

    Button8 = button(P3, QStringLiteral("задание 1"), font, {672, 16, 121, 25});
    Button8->setEnabled(false);
    Button9 = button(P3, QStringLiteral("задание 2"), font, {672, 48, 121, 25});
    Button10 = button(P3, QStringLiteral("задание 3"), font, {672, 80, 121, 25});

    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(CheckBox1, &PlugBox::mouseUp, this, &TForm1::CheckBox1MouseUp);
    connect(CheckBox2, &PlugBox::mouseUp, this, &TForm1::CheckBox2MouseUp);
    connect(CheckBox3, &PlugBox::mouseUp, this, &TForm1::CheckBox3MouseUp);
    connect(CheckBox4, &PlugBox::mouseUp, this, &TForm1::CheckBox4MouseUp);
}

void TForm1::createAnswerPanel()
{
    const QFont font = answerFont();
    GroupBox4 = frame(P3, {8, 504, 977, 105});

    Button6 = button(GroupBox4, QStringLiteral("Проверить"), font, {568, 14, 120, 26});
    Button7 = button(GroupBox4, QStringLiteral("Сброс"), font, {568, 46, 120, 26});

    const auto edit = [&](void (TForm1::*keyPress)(QChar &, const QString &), QRect geometry) {
        auto *field = new FilteredEdit(
            [this, keyPress](QChar key, const QString &text) {
                (this->*keyPress)(key, text);
                return key;
            },
            GroupBox4);
        field->setFont(font);
        field->setGeometry(geometry);
        field->setText(QStringLiteral("0"));
        return field;
    };
    Ed_cen = edit(&TForm1::Ed_cenKeyPress, {304, 7, 49, 26});
    Ed_pok = edit(&TForm1::Ed_pokKeyPress, {304, 39, 49, 26});
    Ed_pred = edit(&TForm1::Ed_predKeyPress, {304, 71, 49, 26});
    Ed_cen->setAccessibleName(QStringLiteral("Цена деления амперметра, А/дел"));
    Ed_pok->setAccessibleName(QStringLiteral("Текущее показание амперметра, А"));
    Ed_pred->setAccessibleName(QStringLiteral("Предел измерения амперметра, А"));

    Label13
        = lineLabel(GroupBox4, QStringLiteral("Цена деления амперметра:"), font, {6, 12, 222, 18});
    Label2 = lineLabel(
        GroupBox4, QStringLiteral("Текущее показание амперметра:"), font, {6, 44, 267, 18});
    Label4 = lineLabel(
        GroupBox4, QStringLiteral("Предел измерения амперметра:"), font, {6, 76, 260, 18});
    // Units in Cyrillic А.
    Label5 = lineLabel(GroupBox4, QStringLiteral("\u0410/дел"), font, {365, 12, 45, 18});
    Label22 = lineLabel(GroupBox4, QStringLiteral("\u0410"), font, {365, 44, 12, 18});
    Label6 = lineLabel(GroupBox4, QStringLiteral("\u0410"), font, {365, 76, 12, 18});
    Label13->setBuddy(Ed_cen);
    Label2->setBuddy(Ed_pok);
    Label4->setBuddy(Ed_pred);
    Lbl_prav = lineLabel(GroupBox4, QStringLiteral("Правильно"), font, {445, 12, 89, 18});
    Lbl_prav->setAccessibleDescription(QStringLiteral("Результат проверки ответов"));

    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
}

std::array<PlugBox *, 4> TForm1::plugBoxes() const
{
    return {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
}

QPushButton *TForm1::nextTaskButton(const QPushButton *from) const
{
    const std::array<QPushButton *, 3> tasks{Button8, Button9, Button10};
    const auto at = std::find(tasks.begin(), tasks.end(), from) - tasks.begin();
    for (std::ptrdiff_t step = 1; step < 3; ++step) {
        QPushButton *next = tasks[static_cast<size_t>((at + step) % 3)];
        if (next->isEnabled())
            return next;
    }
    return tasks[static_cast<size_t>((at + 1) % 3)];
}

void TForm1::FormCreate()
{
    P1->setVisible(true);
    P2->setVisible(false);
    P3->setVisible(false);
    paint_st();
}

void TForm1::showPage(const QFrame *page)
{
    P1->setVisible(page == P1);
    P2->setVisible(page == P2);
    P3->setVisible(page == P3);
}

void TForm1::Button1Click()
{
    showPage(P2);
}

void TForm1::Button2Click()
{
    showPage(P3);
}

void TForm1::Button3Click()
{
    lab::platform::start_calculator();
}

void TForm1::Button4Click()
{
    showPage(P1);
}

void TForm1::Button5Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A swing in progress finishes its steps without waiting, and the program ends.
    m_pause->terminate();
    QWidget::closeEvent(event);
}

QChar TForm1::decimalKey(QChar key, const QString &text)
{
    if (key == QLatin1Char('\b') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        return text.contains(QLatin1Char(',')) ? QChar() : QChar(QLatin1Char(','));
    return {};
}

void TForm1::Ed_cenKeyPress(QChar &key, const QString &text)
{
    key = decimalKey(key, text);
}

void TForm1::Ed_pokKeyPress(QChar &key, const QString &text)
{
    key = decimalKey(key, text);
}

void TForm1::Ed_predKeyPress(QChar &key, const QString &text)
{
    key = decimalKey(key, text);
}

void TForm1::Button6Click()
{
    const QString reading = Ed_pok->text();
    const lab::Verdict verdict = lab::check_answer(Ed_cen->text().toStdString(),
        reading.toStdString(), Ed_pred->text().toStdString(), m_stend.Rm);
    if (verdict == lab::Verdict::conversion_failure) {
        lab::platform::report_error(this, lab::platform::conversion_error(reading));
        return;
    }
    const bool correct = verdict == lab::Verdict::correct;
    QPalette colour = Lbl_prav->palette();
    colour.setColor(
        QPalette::WindowText, correct ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00));
    Lbl_prav->setPalette(colour);
    Lbl_prav->setText(correct ? QStringLiteral("Правильно") : QStringLiteral("Неправильно"));
    Lbl_prav->adjustSize();
}

void TForm1::Button7Click()
{
    Ed_cen->clear();
    Ed_pok->clear();
    Ed_pred->clear();
    Lbl_prav->clear();
}

void TForm1::selectTask(int task)
{
    QPushButton *pressed = std::array{Button8, Button9, Button10}[task - 1];
    // Enabled in this order, after the pressed button is disabled.
    const std::array<QPushButton *, 2> others = task == 1 ? std::array{Button9, Button10}
        : task == 2                                       ? std::array{Button8, Button10}
                                                          : std::array{Button9, Button8};
    lab::select_task(m_stend, task);
    Img_str->move(lab::needle_zero(task));
    Lbl_Rm->move(lab::value_label_position(task));
    paint_st();
    // Chosen from the keyboard, the focus goes on to the next task button rather than wherever
    // the window's tab order leads from a button that disables itself.
    if (pressed->hasFocus())
        nextTaskButton(pressed)->setFocus(Qt::TabFocusReason);
    pressed->setEnabled(false);
    for (QPushButton *other : others)
        other->setEnabled(true);
    Button7->click();
}

void TForm1::Button8Click()
{
    selectTask(1);
}

void TForm1::Button9Click()
{
    selectTask(2);
}

void TForm1::Button10Click()
{
    selectTask(3);
}

void TForm1::plugMouseUp(int plug, PlugBox *box)
{
    const auto boxes = plugBoxes();
    if (std::all_of(boxes.begin(), boxes.end(), [](const PlugBox *b) { return b->isChecked(); })) {
        lab::platform::show_message(QStringLiteral("Один из ключей должен быть разомкнут!"));
        box->setChecked(false);
    }
    lab::set_plug(m_stend, plug, box->isChecked());
    if (m_stend.vkl == 1)
        Img_vkl->click();
    reostat();
    paint_st();
    // The switch may have been pressed again while the needle fell: then the new resistance
    // gives the needle a new deflection to go to.
    if (!lab::needle_settled(m_stend, Img_str->x()))
        tokovik();
    Button7->click();
}

void TForm1::CheckBox1MouseUp()
{
    plugMouseUp(1, CheckBox1);
}

void TForm1::CheckBox2MouseUp()
{
    plugMouseUp(2, CheckBox2);
}

void TForm1::CheckBox3MouseUp()
{
    plugMouseUp(3, CheckBox3);
}

void TForm1::CheckBox4MouseUp()
{
    plugMouseUp(4, CheckBox4);
}

void TForm1::Img_vklClick()
{
    if (m_stend.vkl == 1) {
        Button7->click();
        lab::set_switch(m_stend, false);
    } else {
        lab::set_switch(m_stend, true);
    }
    paint_st();
    tokovik();
}

void TForm1::reostat()
{
    lab::reostat(m_stend);
    Lbl_Rm->setText(QString::number(m_stend.Rm));
    Lbl_Rm->adjustSize();
    Lbl_Rm->setAccessibleName(resistanceName(m_stend.Rm));
}

void TForm1::paint_st()
{
    // Drawn in place: the control gives its surface up while it is redrawn.
    QImage bench = Img_osn->takeImage();
    lab::paint_bench(bench, m_diagram, m_stend, m_pictures);
    Img_osn->setImage(std::move(bench));
    Img_shema->setImage(lab::white_as_transparent(m_diagram));
    Img_shema->setAccessibleName(diagramName(m_stend.zadanie));
    // The switch zone tells screen readers what the drawn switch shows.
    Img_vkl->setChecked(m_stend.vkl == 1);
}

void TForm1::tokovik()
{
    // Clicks handled during a pause must not start a second, interleaved swing: the running
    // one reads the bench afresh and turns toward wherever the needle must now rest.
    if (m_moving)
        return;
    m_moving = true;
    const lab::NeedleHooks hooks{
        .left = [this] { return Img_str->x(); },
        .set_left = [this](int left) { Img_str->move(left, Img_str->y()); },
        .pause = [this] { m_pause->pause(); },
    };
    lab::swing(m_stend, hooks);
    m_moving = false;
}
