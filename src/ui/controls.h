// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <utility>

namespace lab {
class Bench;
class PictureSet;
} // namespace lab

// Small controls of the lab window that the toolkit does not have as such.

namespace lab {

// Shows one picture at its own size, over whatever lies below it where the picture is
// transparent.
class PictureControl : public QWidget
{
    Q_OBJECT

public:
    explicit PictureControl(QWidget *parent);

    void setImage(QImage image);
    const QImage &image() const { return m_image; }

signals:
    void painted(); // after each paint: lets a test see what was actually put on screen

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

// The bench, painted from the bench's state and the pictures whenever it is shown: no surface is
// kept, and a repaint draws only what its region meets.
class BenchView : public QWidget
{
    Q_OBJECT

public:
    BenchView(QWidget *parent, const Bench &state, const PictureSet &pictures);

    // What the bench shows now, drawn afresh.
    QImage image() const;

signals:
    void painted(); // after each paint, as PictureControl's

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Bench &m_state;
    const PictureSet &m_pictures;
};

// The invisible click zone over the drawn power switch: a button whose on/off state the window
// sets from the bench (a click asks the window to switch; it does not flip the state itself).
// Takes focus with Tab (shown by a focus mark) so the bench can be worked without a mouse; Space,
// Return and Enter press it. Screen readers see a check box whose checked state is the power,
// with a press action, as Qt shows its own toggle buttons.
class SwitchZone : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SwitchZone(QWidget *parent);

protected:
    void nextCheckState() override { }
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The mark beside an answer judged wrong: a cross in its colour, drawn by us over the page. A
// screen reader sees a named graphic.
class WrongMark : public QWidget
{
    Q_OBJECT

public:
    WrongMark(QWidget *parent, QRgb colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QRgb m_colour;
};

// A white rectangle with a one-pixel outline of its colour, as the layout's shapes are drawn.
// Painted, not styled: a style sheet brings Qt's whole style sheet engine into the start.
class Shape : public QFrame
{
    Q_OBJECT

public:
    Shape(QRgb outline, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QRgb m_outline;
};

// A frame without caption: only its outline, so the page's white shows inside it and the
// controls in it keep the window's colours (a style sheet would give them the desktop's).
class Frame : public QGroupBox
{
    Q_OBJECT

public:
    explicit Frame(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A push button that Return and Enter press too, as Space does, when it has the focus. Keys held
// down do not repeat the press. In a button group it stays a stop of the Tab chain of its own, and
// the arrow keys move the focus as from any button, without pressing one.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    PushButton(const QString &text, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};

// A plug box: reports that the pupil operated it, after the box has taken its new state: every
// mouse-button release it receives (also of a press that began on it and ended elsewhere), every
// toggle from the keyboard and every click by other means (a screen reader's Toggle or Press).
// A left click anywhere in its rectangle toggles it, not only on the mark and the caption.
class PlugBox : public QCheckBox
{
    Q_OBJECT

public:
    PlugBox(const QString &text, QWidget *parent);

signals:
    void operated();

protected:
    bool hitButton(const QPoint &pos) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void clickedBy();

    bool m_inInput = false; // in a mouse or key handler, which reports on its own
};

// The focus ring of a control that cannot draw its own while it has the keyboard focus. With no
// margin, over the whole of the control, as its child: for a scroll area such as a table, whose
// viewport and header cover all of its frame but one pixel. With a margin, round the control
// beside it, following it as it moves: for the needle, which the ring must not hide.
class FocusOutline : public QWidget
{
    Q_OBJECT

public:
    explicit FocusOutline(QWidget *target, int margin = 0);

    QWidget *target() const { return m_target; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QWidget *const m_target;
    const int m_margin;
};

} // namespace lab
