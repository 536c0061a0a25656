#pragma once

// indexForm: the white splash window that opens the program for three seconds.

#include <QWidget>

class QLabel;
class QMovie;

namespace vantrel {

class SplashWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int ShowMs = 3000;

    SplashWindow();
    // The banner plays by\32.gif; where that file is missing or unreadable it shows a
    // built-in stand-in.
    bool bannerFromDataFolder() const { return m_bannerFromFile; }

signals:
    // Once, ShowMs after the window was created.
    void timeUp();

private:
    QMovie *m_movie = nullptr;
    bool m_bannerFromFile = false;
};

// The banner picture of the splash and about windows: by\32.gif playing, or a still
// stand-in drawn by the program. Returns whether the file played.
bool showBanner(QLabel *label, QMovie **movie);

} // namespace vantrel
