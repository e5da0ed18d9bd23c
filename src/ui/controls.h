#pragma once

#include <QCheckBox>
#include <QImage>
#include <QWidget>
#include <utility>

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
    // Hands the picture over, so it can be redrawn in place without a copy.
    QImage takeImage() { return std::exchange(m_image, {}); }

signals:
    void painted(); // after each paint: lets a test see what was actually put on screen

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

// The invisible click zone over the drawn power switch. Takes focus with Tab (shown by a
// focus mark) so the bench can be worked without a mouse.
class SwitchZone : public QWidget
{
    Q_OBJECT

public:
    explicit SwitchZone(QWidget *parent);

    // Performs a click, as the mouse would.
    void click();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_pressed = false;
};

// A plug box: reports every mouse-button release it receives (also of a press that began on it
// and ended elsewhere) and every toggle from the keyboard, after the box has taken its new state.
// A left click anywhere in its rectangle toggles it, not only on the mark and the caption.
class PlugBox : public QCheckBox
{
    Q_OBJECT

public:
    PlugBox(const QString &text, QWidget *parent);

signals:
    void mouseUp();

protected:
    bool hitButton(const QPoint &pos) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

} // namespace lab
