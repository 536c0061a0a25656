#pragma once

// form1000: the studio's introduction, with links to its home page, forum and guestbook.

#include <QWidget>

class QLabel;
class QMovie;

namespace vantrel {

class DesktopServices;

class AboutWindow final : public QWidget {
    Q_OBJECT

public:
    static const QString HomePage;
    static const QString Forum;
    static const QString Guestbook;
    static constexpr QColor LinkRed{0xFF, 0x00, 0x00};
    static constexpr QColor PaleYellow{0xFF, 0xFF, 0x0F}; // after the first move over the background

    explicit AboutWindow(DesktopServices &desktop);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpWindow();
    void buildIntroduction();
    void buildLinks();
    void buildBanner();
    QLabel *link(const char *name, const QString &text, QPoint at, const QString &address);
    void open(const QString &address);
    static void setTextColour(QLabel *label, const QColor &colour);

    DesktopServices &m_desktop;
    QLabel *m_home = nullptr;      // Label4
    QLabel *m_guestbook = nullptr; // Label3
    QLabel *m_forum = nullptr;     // Label2
    QLabel *m_banner = nullptr;    // AniGif1
    QMovie *m_movie = nullptr;
};

} // namespace vantrel
