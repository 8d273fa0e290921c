#pragma once

// A title bar of the window's own, drawn as GNOME draws the frame of a window of one size: the
// caption whole and centred, and a close button alone. It is for a desktop that leaves the frame
// to each program where Qt has none of that desktop's kind; Qt then draws no frame for the window.

#include <QWidget>

class TitleBar final : public QWidget {
    Q_OBJECT
public:
    // Frames `window`, which must not have been shown yet: Qt draws no frame for it, and the bar
    // lies above its menu bar, which moves down by the bar's height with everything below it.
    explicit TitleBar(QWidget& window);

    // The caption's place, and the close button's, in the bar.
    QRect captionPlace() const;
    QRect closeButtonPlace() const;
    // The caption as the bar shows it: the window's whole, unless the bar is too narrow for it.
    QString shownCaption() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont captionFont() const;
    void setCloseHovered(bool hovered);

    bool closeHovered = false;
    bool closePressed = false;
};
