#pragma once

// A picture shown at the top-left corner inside a flat one-pixel border on black, that
// reports clicks and pointer moves. Optionally it takes the size of each picture it is
// given (the picture plus the border), keeping its top-left corner. With the keyboard focus
// it shows a solid orange mark over its border, and Space or Enter works as a click.

#include <QLabel>

namespace vantrel {

class PictureBox final : public QLabel {
    Q_OBJECT

public:
    PictureBox(const QString &objectName, bool sizesToPicture, QWidget *parent);

    void setPicture(const QPixmap &picture);
    // Loads the file; a picture that cannot be loaded leaves the box as it was.
    bool loadPicture(const QString &path);

public slots:
    void click() { emit clicked(); }

signals:
    void clicked();
    void pointerMoved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_sizesToPicture;
    bool m_pressed = false;
};

} // namespace vantrel
