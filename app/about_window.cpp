/*
 * Builds the fixed-size black about window: the studio's mark, a white rule, the introduction,
 * three link labels, a service line, a bulb picture and a banner that opens the home page. Each
 * link is an ActionLabel whose clicked signal opens its address through DesktopServices. Link
 * colour follows the mouse: the event filter turns a link red while the mouse moves over it, and a
 * move over the bare background turns all three pale yellow. The window deletes itself when closed
 * and does not end the program.
 */
#include "app/about_window.h"

#include "desktop/accessible_role.h"
#include "desktop/desktop_services.h"
#include "desktop/picture_file.h"
#include "widgets/action_label.h"
#include "desktop/program_identity.h"
#include "app/splash_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace vantrel {

const QString AboutWindow::HomePage = QStringLiteral("http://www.vantrel.example");
const QString AboutWindow::Forum = HomePage + QStringLiteral("/cgi-bin/lb5000/leoboard.cgi");
const QString AboutWindow::Guestbook = HomePage + QStringLiteral("/cgi-bin/aj/gbook.cgi?user=vantrel");

namespace {

QCursor handPointer()
{
    const QPixmap hand(QStringLiteral(":/art/pointer_a.cur"));
    // A cursor file that cannot be read gives a null pixmap, and the system's pointing hand is
    // used instead; otherwise the hotspot is the top-left corner.
    return hand.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(hand, 0, 0);
}

// A thin white rule between the studio's mark and the introduction.
class Line final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
    }
};

const char *const Introduction = R"(Vantrel简介

    Vantrel网络工作室（简称Vantrel）成立于2000年7月，以低廉的价格为广大用户提供平面设计、网页制作、网吧电脑的组装与维护、局域网组建等服务，其中部分服务完全免费。
    服务宗旨：用心做好每一件事。
    我们的口号：您的满意，就是我们的追求；
    精益求精，与您共同成长！

联系电话：010-00000000
电子邮件：studio@vantrel.example
您也可以在Vantrel论坛或Vantrel留言版给我们留言。

程序设计：Vantrel网络工作室)";

} // namespace

AboutWindow::AboutWindow(DesktopServices &desktop)
    // CustomizeWindowHint: only the hints given count, so no minimise or maximise button.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_desktop(desktop)
{
    setUpWindow();
    // Bottom of the stacking order first.
    buildIntroduction();
    buildLinks();
    buildBanner();

    // Tab goes through the links top to bottom, then the banner; the first has the focus.
    setTabOrder(m_home, m_forum);
    setTabOrder(m_forum, m_guestbook);
    setTabOrder(m_guestbook, m_banner);
    m_home->setFocus();

    // Every direct-child label gets moves without a button held, and its mouse events stop at it,
    // so the window's mouseMoveEvent only sees moves over the background.
    for (QLabel *l : findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        l->setMouseTracking(true);
        l->setAttribute(Qt::WA_NoMousePropagation);
    }
}

void AboutWindow::setUpWindow()
{
    setObjectName(QStringLiteral("form1000"));
    setWindowTitle(QStringLiteral("Vantrel简介"));
    setWindowIcon(programIcon());
    setAccessibleRole(this, QAccessible::Dialog);
    // Closing destroys the window, and closing it alone never quits the application.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setGeometry(81, 65, 360, 378);
    setFixedSize(360, 378);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
}

// The studio's mark, a rule under it and the introduction.
void AboutWindow::buildIntroduction()
{
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(QPixmap(QStringLiteral(":/art/intro.gif")));
    logo->setGeometry(113, 9, 117, 110);
    logo->setAccessibleName(QStringLiteral("Vantrel 标志"));

    auto *line = new Line(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setGeometry(8, 136, 345, 1);
    setAccessibleRole(line, QAccessible::Separator);

    auto *intro = new QLabel(QString::fromUtf8(Introduction), this);
    intro->setObjectName(QStringLiteral("Label1"));
    intro->setGeometry(16, 152, 329, 217);
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = intro->font();
    small.setPixelSize(11); // the whole introduction fits above the service line
    intro->setFont(small);
}

// The three links and the service line under the introduction.
void AboutWindow::buildLinks()
{
    // The links are created as forum, guestbook, home, but the constructor's setTabOrder calls
    // decide the tab order, not this order.
    m_forum = link("Label2", QStringLiteral("Vantrel论坛"), QPoint(268, 69), Forum);
    m_guestbook = link("Label3", QStringLiteral("Vantrel留言版"), QPoint(268, 108), Guestbook);
    m_home = link("Label4", QStringLiteral("Vantrel首页"), QPoint(268, 29), HomePage);

    auto *service = new QLabel(QStringLiteral("Vantrel在线服务：   ") + HomePage, this);
    service->setObjectName(QStringLiteral("Label5"));
    service->move(27, 351);
    // adjustSize makes the label exactly as wide as its text, placed by its top-left corner.
    service->adjustSize();
}

// The bulb in the corner and the moving banner, a link to the home page.
void AboutWindow::buildBanner()
{
    auto *bulb = new QLabel(this);
    bulb->setObjectName(QStringLiteral("Image2"));
    bulb->setPixmap(readPixmap(QStringLiteral(":/art/bulb.png")));
    bulb->setGeometry(4, 8, 32, 32);
    bulb->setAccessibleName(QStringLiteral("灯泡"));

    auto *banner = new ActionLabel(QString(), QAccessible::Link, this);
    m_banner = banner;
    m_banner->setObjectName(QStringLiteral("AniGif1"));
    m_banner->setGeometry(240, 256, 89, 33);
    m_banner->setAutoFillBackground(true);
    QPalette white = m_banner->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_banner->setPalette(white);
    m_banner->setCursor(handPointer());
    m_banner->setAccessibleName(QStringLiteral("Vantrel首页（动画横幅）"));
    m_banner->setAccessibleDescription(HomePage);
    // A click anywhere on the banner opens the same address as the home-page link.
    connect(banner, &ActionLabel::clicked, this, [this] { open(HomePage); });
    showBanner(m_banner, &m_movie);
}

QLabel *AboutWindow::link(const char *name, const QString &text, QPoint at, const QString &address)
{
    auto *l = new ActionLabel(text, QAccessible::Link, this);
    l->setObjectName(QString::fromLatin1(name));
    l->move(at);
    l->adjustSize();
    l->setCursor(handPointer());
    l->setMouseTracking(true);
    l->setAttribute(Qt::WA_NoMousePropagation);
    l->setAccessibleDescription(address);
    // The window watches each link for mouse moves. Its filter returns false, so the label still
    // gets every event.
    l->installEventFilter(this);
    // The address is captured by value, so each lambda keeps its own copy after link() returns.
    connect(l, &ActionLabel::clicked, this, [this, address] { open(address); });
    return l;
}

void AboutWindow::setTextColour(QLabel *label, const QColor &colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

void AboutWindow::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // A link that turned red stays red until the mouse next moves over the background, which
    // resets all three at once.
    for (QLabel *l : {m_forum, m_guestbook, m_home})
        setTextColour(l, PaleYellow);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Any watched QLabel turns red, but only the three links have this filter installed.
    if (event->type() == QEvent::MouseMove)
        if (auto *label = qobject_cast<QLabel *>(watched))
            setTextColour(label, LinkRed);
    return false;
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    // A window with a close button closes with Escape too.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutWindow::open(const QString &address)
{
    m_desktop.openOrExplain(this, address, QStringLiteral("网址"));
}

} // namespace vantrel
