/*
 * Builds the frameless splash, which takes no focus, no activation and no mouse input, with
 * pictures stacked bottom first and the banner on top. A single-shot timer emits timeUp ShowMs
 * after construction. showBanner is shared with the about window.
 */
#include "app/splash_window.h"

#include "desktop/clock.h"
#include "desktop/data_folder.h"
#include "desktop/picture_file.h"
#include "desktop/task_bar.h"
#include "widgets/look.h"

#include <QLabel>
#include <QMovie>
#include <QPainter>

namespace vantrel {

bool showBanner(QLabel *label, QMovie **movie)
{
    // The movie is a child of the label, so it goes with the label once it is set.
    auto *m = new QMovie(dataFolderPath(QStringLiteral("by\\32.gif")), QByteArray(), label);
    if (m->isValid() && m->frameCount() != 0 && m->jumpToFrame(0)) {
        label->setMovie(m);
        m->start();
        *movie = m;
        return true;
    }
    delete m;
    // The stand-in: the studio's name in the banner's colours.
    QPixmap still(88, 31);
    still.fill(QColor(20, 20, 60));
    QPainter p(&still);
    p.setPen(look::orange);
    // With a one-pixel pen, 87 × 30 traces the outermost pixels of the 88 × 31 picture.
    p.drawRect(0, 0, 87, 30);
    QFont f = label->font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.drawText(still.rect(), Qt::AlignCenter, QStringLiteral("Vantrel"));
    p.end();
    label->setPixmap(still);
    return false;
}

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("indexForm"));
    setWindowTitle(QStringLiteral("欢迎使用Vantrel网页精品特效")); // never shown: the window has no title bar
    keepOffTaskBar(this);
    // Closing the splash never ends the program, even when it is the last window open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents); // it takes no input
    setFocusPolicy(Qt::NoFocus);
    setGeometry(213, 18, 365, 328);
    setFixedSize(365, 328);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Bottom of the stacking order first.
    auto picture = [this](const char *name, const QString &file, QPoint at) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        const QPixmap pm = readPixmap(file);
        l->setPixmap(pm);
        // Each label takes the size of its picture, so an unreadable file gives an empty label of
        // no size.
        l->setGeometry(QRect(at, pm.size()));
        return l;
    };
    picture("Image1", QStringLiteral(":/art/splash_background.png"), QPoint(-1, -1));
    picture("Image3", QStringLiteral(":/art/welcome.png"), QPoint(100, 175));
    picture("Image4", QStringLiteral(":/art/intro.gif"), QPoint(133, 37));
    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("AniGif1"));
    banner->setGeometry(142, 221, 88, 31);
    banner->setAutoFillBackground(true);
    // The white palette fills the label, so the banner's transparent parts show white.
    banner->setPalette(pal);
    m_bannerFromFile = showBanner(banner, &m_movie);

    auto *timer = new ClockTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setSingleShot(true);
    connect(timer, &ClockTimer::timeout, this, &SplashWindow::timeUp);
    timer->start(ShowMs);
}

} // namespace vantrel
